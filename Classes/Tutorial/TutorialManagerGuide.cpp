// The tutorial's guide effects (arrows, lights, the hold hint, the magic-circle
// line bars, shining and greyed cards, the unlock bounce) and the drag rule of
// its scripted battle steps.
#include <array>
#include <cstdio>

#include "Core/Utilities.h"
#include "Core/GameLayerFlowController.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "Tutorial/TutorialManager.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackIn.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/MoveBy.h"
#include "actions/ProgressTo.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "effects/ProgressTimer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// ---- the drag rule ------------------------------------------------------------

// What a scripted drag step lets through on one slot.
struct CardMatch {
    // Exact reads num and suit, AnyOfNumber reads num, DevilSlot reads deckSlot and AnyDevil reads
    // none of them. Fields a kind does not read keep their defaults.
    enum Kind { Exact, AnyOfNumber, DevilSlot, AnyDevil };
    Kind kind;
    CardNum num = CardNum_None;
    CardSuit suit = CardSuit_None;
    int deckSlot = -1;

    bool matches(const CardObject& card) const
    {
        switch (kind) {
        case Exact: return card.cardNum == num && card.cardSuit == suit;
        case AnyOfNumber: return card.cardNum == num;
        // Devil cards are told apart by their selected position, not by number or suit.
        case DevilSlot: return card.isDevilCard() && card.selectedPos == deckSlot;
        case AnyDevil: return card.isDevilCard();
        }
        return false;
    }
};

// The braces fill the fields in declaration order, so reordering CardMatch would change the
// meaning of these helpers.
CardMatch exact(CardNum num, CardSuit suit) { return {CardMatch::Exact, num, suit}; }
CardMatch anyOf(CardNum num) { return {CardMatch::AnyOfNumber, num}; }
CardMatch devilOfSlot(int slot) { return {CardMatch::DevilSlot, CardNum_None, CardSuit_None, slot}; }
CardMatch anyDevil() { return {CardMatch::AnyDevil}; }
// A joker is recognised as the card that has neither number nor suit.
CardMatch joker() { return exact(CardNum_None, CardSuit_None); }

// No two rows have consecutive step numbers, so a step and its successor never match two rows at
// once. In row 82 the open anyDevil() has to come last: the slots are tried from the left, and
// placed first it would claim the devil cards of positions 0 and 1 too.
struct DragStep {
    int step;
    std::array<CardMatch, 3> slots;  // slot 1 (bottom left) .. slot 3 (bottom right)
};

// Tried in order: the first row whose step is the current or the pending step applies.
const DragStep kDragSteps[] = {
    {5, {exact(CardNum_J, CardSuit_Club), exact(CardNum_Q, CardSuit_Diamond), exact(CardNum_K, CardSuit_Heart)}},
    {9, {exact(CardNum_6, CardSuit_Spade), exact(CardNum_8, CardSuit_Spade), exact(CardNum_9, CardSuit_Spade)}},
    {23, {exact(CardNum_8, CardSuit_Diamond), exact(CardNum_Q, CardSuit_Club), exact(CardNum_Q, CardSuit_Spade)}},
    {27, {exact(CardNum_K, CardSuit_Diamond), exact(CardNum_K, CardSuit_Heart), exact(CardNum_K, CardSuit_Spade)}},
    {55, {anyOf(CardNum_10), anyOf(CardNum_Q), anyOf(CardNum_K)}},
    {82, {devilOfSlot(0), devilOfSlot(1), anyDevil()}},
    {85, {exact(CardNum_J, CardSuit_Spade), exact(CardNum_Q, CardSuit_Spade), exact(CardNum_K, CardSuit_Spade)}},
    {89, {exact(CardNum_J, CardSuit_Heart), joker(), exact(CardNum_K, CardSuit_Heart)}},
};

// Lies outside the slot numbers 1 to 3, so callers can tell a free drag from a scripted one.
constexpr int kAnywhere = 4;

// ---- effect helpers -------------------------------------------------------------

constexpr float kBobDistance = 10;
constexpr float kHandArrowY = 80;       // the arrows over hand cards
constexpr float kCellArrowLift = 50;    // an arrow over a board cell or a devil icon
constexpr float kBarFull = 99.9999f;    // a full bar that never reports 100 %

InGameLayer* battleLayer() { return GameLayerFlowController::sharedManager()->_inGameLayer; }

Array* handOf(CardBelongTo place) { return DeckManager::sharedManager()->getDeckArry(place); }

ActionInterval* bobbing()
{
    // The two moves cancel out, so the arrow returns to its start after each 1 s round and does
    // not drift. A RepeatForever has no end and must be run on its own, not inside a Sequence.
    return RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, -kBobDistance)),
                                                  MoveBy::create(0.5f, Vec2(0, kBobDistance))));
}

Sprite* fadingInArrow(const Vec2& p)
{
    Sprite* arrow = frameSpriteOrEmpty("tutor_arrow.png");
    arrow->setPosition(p);
    // FadeIn raises the opacity from 0, and the bobbing runs beside it from the first frame.
    arrow->setOpacity(0);
    arrow->runAction(FadeIn::create(0.3f));
    arrow->runAction(bobbing());
    return arrow;
}

Vec2 cellPosition(InGameLayer* battle, float column, float row)
{
    // Columns count from the left and row 2 is the bottom row, so (1, 1) is the centre cell.
    // Without a battle the result is the origin.
    return battle ? battle->getInterceptCardSlotPos(Vec2(column, row)) : Vec2();
}

// A bar-type progress timer of a line frame, invisible until it fades in.
ProgressTimer* lineBar(const char* frame, const Vec2& position, const Vec2& midpoint, const Vec2& rate)
{
    ProgressTimer* bar = ProgressTimer::create(frameSpriteOrEmpty(frame));
    bar->setType(ProgressTimer::Type::Bar);
    // The midpoint is the edge the bar grows from and the rate picks the axis: (0, 1) with (1, 0)
    // fills from left to right, (1, 0) with (0, 1) from bottom to top.
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(0);
    bar->setPosition(position);
    bar->setOpacity(0);
    return bar;
}

// Fill (0.2 s, eased), hold, empty at once; the lead wait staggers the bars.
ActionInterval* barFill(float leadWait, float holdWait)
{
    // One round lasts leadWait + 0.2 + holdWait seconds. A label made for the same bar must add up
    // to the same time, or the two drift apart as they repeat.
    std::vector<FiniteTimeAction*> steps;
    if (leadWait > 0) steps.push_back(DelayTime::create(leadWait));
    steps.push_back(EaseOut::create(ProgressTo::create(0.2f, kBarFull), 2));
    steps.push_back(DelayTime::create(holdWait));
    // A duration of 0 makes this a jump. It is needed because the next round starts from the
    // current percentage and would otherwise find the bar already full.
    steps.push_back(ProgressTo::create(0, 0));
    return RepeatForever::create(Sequence::create(steps));
}

// A line's text: it fades in while rising 10 points, stays, then vanishes
// and drops back at once. The two loops run side by side with one period.
Sprite* lineLabel(const char* frame, const Vec2& position, float leadWait, float stayWait)
{
    Sprite* label = frameSpriteOrEmpty(frame);
    label->setPosition(position);
    label->setOpacity(0);
    std::vector<FiniteTimeAction*> fade;
    std::vector<FiniteTimeAction*> rise;
    // Both loops get the same lead, which keeps the fading and the rising in step.
    if (leadWait > 0) {
        fade.push_back(DelayTime::create(leadWait));
        rise.push_back(DelayTime::create(leadWait));
    }
    // One round lasts leadWait + 0.4 + stayWait seconds, in this loop and in the next.
    fade.insert(fade.end(), {DelayTime::create(0.2f), FadeIn::create(0.2f), DelayTime::create(stayWait),
                             FadeTo::create(0, 0)});
    // The last move takes back the 10 points at once, while the label is invisible; without it the
    // label would climb 10 points each round.
    rise.insert(rise.end(), {DelayTime::create(0.2f), EaseOut::create(MoveBy::create(0.2f, Vec2(0, kBobDistance)), 2),
                             DelayTime::create(stayWait), MoveBy::create(0, Vec2(0, -kBobDistance))});
    label->runAction(RepeatForever::create(Sequence::create(fade)));
    label->runAction(RepeatForever::create(Sequence::create(rise)));
    return label;
}

// The vertical and diagonal bars share one 2.2 s cycle, bar i starting 0.3 i s later.
void addStaggeredLine(TutorialManager* tutorial, InGameLayer* battle, int frameNumber, float lead,
                      const Vec2& barPosition, float rotation, const Vec2& labelPosition)
{
    char lineFrame[32];
    char textFrame[32];
    // The pattern has one digit after the zero; the callers pass 2 to 4 for the vertical lines and
    // 5 and 6 for the diagonals.
    std::snprintf(lineFrame, sizeof(lineFrame), "combo_0%d_line.png", frameNumber);
    std::snprintf(textFrame, sizeof(textFrame), "combo_0%d_text.png", frameNumber);
    ProgressTimer* bar = lineBar(lineFrame, barPosition, Vec2(1, 0), Vec2(0, 1));
    bar->setRotation(rotation);
    battle->addChild(bar, 1);
    tutorial->getEffectArray()->addObject(bar);
    // The hold shrinks as the lead grows, so the cycle stays the same: a lead of 0.6 gives 0.6 +
    // 0.2 + 1.4 = 2.2 s, and the label below gives 0.6 + 0.4 + 1.2 = 2.2 s.
    bar->runAction(barFill(lead, 2 - lead));
    // Runs once, beside the endless filling. The bar stays invisible through its first lead and is
    // then shown for good, its rounds being visible through the percentage alone.
    bar->runAction(Sequence::create(DelayTime::create(lead), FadeIn::create(0.2f)));
    Sprite* label = lineLabel(textFrame, labelPosition, lead, 1.8f - lead);
    battle->addChild(label, 2);
    tutorial->getEffectArray()->addObject(label);
}

void setCardColor(CardObject* card, int level)
{
    // Level 255 shows the card in full colour and 150 greys it; a card without a sprite is passed
    // over.
    if (CardSprite* sprite = card->getSprite()) setColorForAllChild(sprite, level);
}
}  // namespace

// ---- the drag rule ------------------------------------------------------------

int TutorialManager::isAllowToDragCard(CardObject* card) const
{
    for (const DragStep& row : kDragSteps) {
        // The pending step counts as well, so the rule already holds while the drag step is
        // waiting to run.
        if (row.step != curState && row.step != nextState) continue;
        // No card is refused during a drag step, while outside one the answer is 4 even for null.
        if (!card) return 0;
        // The first matching slot wins. In step 23 the queen of clubs gives 2, the queen of spades
        // 3, and the queen of hearts matches nothing and gives 0.
        for (int slot = 0; slot < 3; ++slot)
            if (row.slots[slot].matches(*card)) return slot + 1;
        return 0;
    }
    return kAnywhere;
}

// ---- hand cards -----------------------------------------------------------------

void TutorialManager::setDragCardShineTips()
{
    InGameLayer* battle = battleLayer();
    Array* hand = handOf(CardBelongTo_PlayerHand);
    if (!hand) return;
    for (Ref* object : *hand) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (!card || !card->getSprite()) continue;
        // Needs a drag step that is current or pending. Outside one the rule answers 4 for each
        // card, so none would be greyed and the whole hand would be marked.
        if (isAllowToDragCard(card) == 0) {
            setCardColor(card, 150);
            continue;
        }
        // Comes after the greying, so a card that does not belong to the step is greyed even on
        // the board, while a fitting one already placed gets no arrow.
        if (card->isCardInCardBoard()) continue;
        // The mark outlives this call: setDragCardShine() uses it after a drop to find the cards
        // that still have to be dragged.
        card->isShineTips = true;
        card->getSprite()->runAnimations("ShineOn");
        setCardColor(card, 255);
        if (battle) addBotArrowEffect(battle, Vec2(card->getSprite()->getPositionX(), kHandArrowY), false);
    }
}

void TutorialManager::setDragCardShine()
{
    // Clears the arrow over the target cell and any older hand arrows, which would otherwise pile
    // up with each drop. It happens even when there is no hand.
    removeAllEffect();
    InGameLayer* battle = battleLayer();
    Array* hand = handOf(CardBelongTo_PlayerHand);
    if (!hand) return;
    for (Ref* object : *hand) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (!card || !card->getSprite() || card->isCardInCardBoard() || !card->isShineTips) continue;
        // A mark left from an earlier drag step (a second 10 in the magic-circle
        // lesson) points at nothing the current step asks for.
        const int slot = isAllowToDragCard(card);
        if (slot == 0 || slot == kAnywhere) continue;
        card->getSprite()->runAnimations("ShineOn");
        if (battle) addBotArrowEffect(battle, Vec2(card->getSprite()->getPositionX(), kHandArrowY), false);
    }
}

void TutorialManager::setDragCardUnshine()
{
    if (Array* hand = handOf(CardBelongTo_PlayerHand))
        for (Ref* object : *hand)
            if (auto* card = dynamic_cast<CardObject*>(object)) setCardColor(card, 150);
}

void TutorialManager::setDragCardArrowEffect(CardObject* card)
{
    // The arrows over the hand give way to a single one over the target cell; setDragCardShine()
    // brings them back after the drop.
    removeAllEffect();
    const int slot = isAllowToDragCard(card);
    InGameLayer* battle = battleLayer();
    // Both 0 (not draggable) and 4 (anywhere) end here, since neither has one target cell.
    if (slot < 1 || slot > 3 || !battle || !battle->getBotLayer()) return;
    // Slots count from 1 and columns from 0: slot 3 points at column 2 of the bottom row.
    const Vec2 cell = cellPosition(battle, static_cast<float>(slot - 1), 2);
    addBotArrowEffect(battle->getBotLayer(), Vec2(cell.x, cell.y + kCellArrowLift), false);
}

void TutorialManager::setDragDevilCardShine()
{
    // Looks at the current step alone, unlike the drag rule, which also accepts the pending one.
    if (curState < 80 || curState > 82) return;
    InGameLayer* battle = battleLayer();
    Array* devilCards = handOf(CardBelongTo_DevilCardHand);
    if (!battle || !devilCards) return;
    for (Ref* object : *devilCards) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (!card || card->isCardInCardBoard()) continue;
        DevilIconSprite* icon = battle->getDevilIconSprite(card->selectedPos);
        if (!icon) continue;
        Vec2 p = icon->getPosition();
        // The icon's position is relative to its parent, while the arrow is added to the battle
        // layer. One parent offset is enough as long as that parent sits directly in the layer,
        // neither scaled nor rotated.
        if (icon->getParent()) p = p + icon->getParent()->getPosition();
        addBotArrowEffect(battle, Vec2(p.x, p.y + kCellArrowLift), false);
    }
}

void TutorialManager::setUnlockCardAnim()
{
    Array* row = DeckManager::sharedManager()->getBottomRowArrayFromCardBoard();
    if (!row) return;
    for (Ref* object : *row) {
        auto* card = dynamic_cast<CardObject*>(object);
        // Empty cells can appear in the row as null cards and are skipped.
        CardSprite* sprite = card && !card->isNullCard() ? card->getSprite() : nullptr;
        if (!sprite) continue;
        // Swells for 0.2 s, holds for 1 s and shrinks for 0.2 s, ending at scale 1 whatever the
        // scale was before.
        sprite->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.2f)), DelayTime::create(1),
                                           EaseBackIn::create(ScaleTo::create(0.2f, 1.0f))));
        // The outer cards lean out and back; the middle one only swells.
        float shift = 0;
        if (card->isCardBoardPosBotLeft()) shift = -10;
        if (card->isCardBoardPosBotRight()) shift = 10;
        if (shift == 0) continue;
        // Uses the same 0.2, 1 and 0.2 s as the swelling, so both peak together. The second move
        // undoes the first, leaving the card where it stood.
        sprite->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(0.2f, Vec2(shift, 0))),
                                           DelayTime::create(1),
                                           EaseBackIn::create(MoveBy::create(0.2f, Vec2(-shift, 0)))));
    }
}

// ---- arrows and hints ----------------------------------------------------------------

void TutorialManager::addBotArrowEffect(Node* layer, const Vec2& p, bool withLight)
{
    // The list is null once the tutorial has been left, and an arrow that is not listed could not
    // be taken away by removeAllEffect().
    if (!layer || !effectArray) return;
    if (withLight) {
        Sprite* light = frameSpriteOrEmpty("tutor_light.png");
        light->setPosition(Vec2(p.x, p.y - 50));
        light->setOpacity(125);
        // Drawn at order 0, below the arrow at order 1.
        layer->addChild(light, 0);
        effectArray->addObject(light);
        ActionInterval* pulse = Sequence::create(FadeTo::create(1.2f, 51), FadeTo::create(0.8f, 255));
        // One pulse takes 1.2 + 0.8 = 2 s, so eight of them fill the 16 s of a full turn. With
        // unequal lengths the shorter part would stand still until the other had finished.
        light->runAction(RepeatForever::create(Spawn::create(RotateBy::create(16, 360), Repeat::create(pulse, 8))));
    }
    Sprite* arrow = fadingInArrow(p);
    layer->addChild(arrow, 1);
    effectArray->addObject(arrow);
}

void TutorialManager::addTopArrowEffect(Node* layer, const Vec2& p)
{
    if (!layer || !effectArray) return;
    Sprite* arrow = fadingInArrow(p);
    // Turns the picture only; the bobbing moves the node in its parent's space and still goes down
    // first.
    arrow->setRotation(180);
    layer->addChild(arrow, 1);
    effectArray->addObject(arrow);
}

void TutorialManager::addFingerClickAnimEffect(Node* layer, const Vec2& p)
{
    if (!layer || !effectArray) return;
    Sprite* bubble = frameSpriteOrEmpty("tutor_hold_bubble.png");
    bubble->setPosition(Vec2(p.x + 60, p.y + 60));
    layer->addChild(bubble, 1);
    Sprite* handHold = frameSpriteOrEmpty("tutor_hand_hold.png");
    handHold->setPosition(Vec2(p.x - 8, p.y + 22));
    layer->addChild(handHold, 1);
    Sprite* hand = frameSpriteOrEmpty("tutor_hand.png");
    hand->setPosition(Vec2(p.x + 15, p.y - 5));
    // One order above the hold picture and the bubble, so the hand covers them where they overlap.
    layer->addChild(hand, 2);
    // Only the hold picture moves: each 1.1 s round swells it to 1.1 and back between two short
    // rests.
    handHold->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), EaseInOut::create(ScaleTo::create(0.2f, 1.1f), 1.5f),
        EaseInOut::create(ScaleTo::create(0.2f, 1.0f), 1.5f), DelayTime::create(0.2f))));
    // The three pieces are listed separately because they are siblings in the layer, and removing
    // one would leave the others on screen.
    effectArray->addObject(handHold);
    effectArray->addObject(hand);
    effectArray->addObject(bubble);
}

// ---- magic-circle lines ----------------------------------------------------------------

void TutorialManager::addHorizontalLineEffect()
{
    InGameLayer* battle = battleLayer();
    if (!battle || !effectArray) return;
    // Centred on the middle cell of the bottom row and filled from the left.
    ProgressTimer* bar = lineBar("combo_01_line.png", cellPosition(battle, 1, 2), Vec2(0, 1), Vec2(1, 0));
    battle->addChild(bar, 1);
    effectArray->addObject(bar);
    bar->runAction(FadeIn::create(0.2f));
    // Bar and label share a round of 1.2 s: 0.2 + 1 for the bar, and 0.4 + 0.8 for the label
    // below.
    bar->runAction(barFill(0, 1));
    Sprite* label = lineLabel("combo_01_text.png", bar->getPosition() + Vec2(0, 49), 0, 0.8f);
    battle->addChild(label, 1);
    effectArray->addObject(label);
}

void TutorialManager::addVerticalLineEffect()
{
    InGameLayer* battle = battleLayer();
    if (!battle || !effectArray) return;
    // The bottom left cell is the base from which the columns are counted.
    const Vec2 b = cellPosition(battle, 0, 2);
    for (int i = 0; i < 3; ++i) {
        const float column = 59.0f * static_cast<float>(i);
        // The bars are centred 65 points above the bottom row, while each label sits 65 points
        // higher than the one before. For i = 2 that means frame 4, a lead of 0.6 s, x + 118 and a
        // label at y + 130.
        addStaggeredLine(this, battle, i + 2, 0.3f * static_cast<float>(i), Vec2(b.x + column, b.y + 65), 0,
                         Vec2(b.x + column, b.y + 65.0f * static_cast<float>(i)));
    }
}

void TutorialManager::addDiagonalLineEffect()
{
    InGameLayer* battle = battleLayer();
    if (!battle || !effectArray) return;
    const Vec2 middle = cellPosition(battle, 1, 1);
    const Vec2 labels[2] = {cellPosition(battle, 0, 2), cellPosition(battle, 2, 0)};
    // Both bars are centred on the middle cell and fill upwards before being turned: 45 degrees,
    // which is clockwise, makes the first run from lower left to upper right, and -45 makes the
    // second run from lower right to upper left.
    for (int i = 0; i < 2; ++i)
        addStaggeredLine(this, battle, i + 5, 0.3f * static_cast<float>(i), middle, i == 0 ? 45.0f : -45.0f,
                         labels[i]);
}

// ---- clearing ------------------------------------------------------------------------------

void TutorialManager::removeAllEffect()
{
    if (!effectArray) return;
    // The list still holds the nodes during the loop, so it is emptied afterwards. Cleanup also
    // stops their endless actions. An effect node that is neither a Sprite nor a ProgressTimer
    // would be dropped from the list but stay on screen, so a new kind has to be added to this
    // test.
    for (Ref* object : *effectArray)
        if (dynamic_cast<Sprite*>(object) || dynamic_cast<ProgressTimer*>(object))
            static_cast<Node*>(object)->removeFromParentAndCleanup(true);
    effectArray->removeAllObjects();
}
