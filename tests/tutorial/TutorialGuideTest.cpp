// The tutorial's drag rule and guide effects on a running battle screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BattleLayerWorld.h"

#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "effects/ProgressTimer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using engine::Vec2;

namespace {

// A card of a drag-rule case: a poker card, the joker or a devil card of a deck slot.
struct CardSpec {
    enum Kind { Poker, Joker, Devil } kind;
    CardNum num = CardNum_None;
    CardSuit suit = CardSuit_None;
    // Counted from 0 and used for devil cards; -1 means the card comes from no deck slot.
    int deckSlot = -1;
};
CardSpec poker(CardNum num, CardSuit suit) { return {CardSpec::Poker, num, suit}; }
CardSpec jokerSpec() { return {CardSpec::Joker}; }
// The default face is the J of clubs, the same as the poker card tried in the devil card step. The
// devil card goes to a slot and the poker card stays, so the kind of card decides there and not
// its face.
CardSpec devilOf(int slot, CardNum num = CardNum_J, CardSuit suit = CardSuit_Club)
{
    return {CardSpec::Devil, num, suit, slot};
}

CardObject* makeCard(const CardSpec& spec)
{
    switch (spec.kind) {
    case CardSpec::Joker: return CardObject::jokerCard();
    case CardSpec::Devil: {
        // The same devil serves every slot, because the drag rule is told which card it has by
        // selectedPos.
        CardObject* card = CardObject::devilCard(901);
        card->cardNum = spec.num;
        card->cardSuit = spec.suit;
        card->selectedPos = spec.deckSlot;
        return card;
    }
    // Poker leaves the switch for the shared return below, which also gives the function a result
    // on every path.
    case CardSpec::Poker: break;
    }
    return CardObject::normalCard(spec.num, spec.suit);
}

struct DragCase {
    const char* what;
    // The two steps are copied into the manager's curState and nextState before the rule is asked.
    int current;
    int pending;
    CardSpec card;
    // 0 keeps the card in the hand, 1 to 3 name the slot it must go to, and 4 lets it go anywhere.
    int answer;
};

// Lets a failed expectation print the case in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.what; }

// Scripted steps are paired with near misses to pin down what counts. At 55 and 56 the suit is
// ignored, while at 89 and 90 the K of hearts goes to slot 3 and the K of diamonds stays. A step
// matters as current or as pending: 4 with 5 pending answers like 5 itself, but 4 with nothing
// pending leaves cards free.
const DragCase kDragCases[] = {
    {"battle 1, first drag: J of clubs to slot 1", 5, 6, poker(CardNum_J, CardSuit_Club), 1},
    {"battle 1, first drag: Q of diamonds to slot 2", 5, 6, poker(CardNum_Q, CardSuit_Diamond), 2},
    {"battle 1, first drag: K of hearts to slot 3", 5, 6, poker(CardNum_K, CardSuit_Heart), 3},
    {"battle 1, first drag: a J of another suit stays", 5, 6, poker(CardNum_J, CardSuit_Diamond), 0},
    {"the pending step counts as well as the current one", 4, 5, poker(CardNum_Q, CardSuit_Diamond), 2},
    {"battle 1, second drag: 6 of spades", 9, 10, poker(CardNum_6, CardSuit_Spade), 1},
    {"battle 1, second drag: 9 of spades", 9, 10, poker(CardNum_9, CardSuit_Spade), 3},
    {"battle 1, second drag: 7 of spades is not asked for", 9, 10, poker(CardNum_7, CardSuit_Spade), 0},
    {"battle 2, first drag: 8 of diamonds", 23, 24, poker(CardNum_8, CardSuit_Diamond), 1},
    {"battle 2, first drag: Q of clubs and Q of spades go apart", 23, 24, poker(CardNum_Q, CardSuit_Spade), 3},
    {"battle 2, first drag: Q of hearts stays", 23, 24, poker(CardNum_Q, CardSuit_Heart), 0},
    {"battle 2, second drag: K of hearts", 27, 28, poker(CardNum_K, CardSuit_Heart), 2},
    {"battle 2, second drag: K of clubs stays", 27, 28, poker(CardNum_K, CardSuit_Club), 0},
    {"battle 3: a 10 of any suit to slot 1", 55, 56, poker(CardNum_10, CardSuit_Heart), 1},
    {"battle 3: a Q of any suit to slot 2", 55, 56, poker(CardNum_Q, CardSuit_Club), 2},
    {"battle 3: a K of any suit to slot 3", 55, 56, poker(CardNum_K, CardSuit_Spade), 3},
    {"battle 3: a J stays", 55, 56, poker(CardNum_J, CardSuit_Diamond), 0},
    {"battle 4, devil cards: the leader's to slot 1", 82, 83, devilOf(0), 1},
    {"battle 4, devil cards: the second slot's to slot 2", 82, 83, devilOf(1), 2},
    {"battle 4, devil cards: any other to slot 3", 82, 83, devilOf(4), 3},
    {"battle 4, devil cards: a poker card stays", 82, 83, poker(CardNum_J, CardSuit_Club), 0},
    {"battle 4, straight flush: Q of spades", 85, 86, poker(CardNum_Q, CardSuit_Spade), 2},
    {"battle 4, straight flush: Q of hearts stays", 85, 86, poker(CardNum_Q, CardSuit_Heart), 0},
    {"battle 4, wild card: J of hearts", 89, 90, poker(CardNum_J, CardSuit_Heart), 1},
    {"battle 4, wild card: the joker to the middle", 89, 90, jokerSpec(), 2},
    {"battle 4, wild card: K of hearts", 89, 90, poker(CardNum_K, CardSuit_Heart), 3},
    {"battle 4, wild card: J of spades stays", 89, 90, poker(CardNum_J, CardSuit_Spade), 0},
    {"battle 4, wild card: K of diamonds stays", 89, 90, poker(CardNum_K, CardSuit_Diamond), 0},
    {"outside the drag steps any card goes anywhere", 4, 0, poker(CardNum_2, CardSuit_Heart), 4},
    {"outside the drag steps the joker goes anywhere", 12, 13, jokerSpec(), 4},
    {"outside the drag steps a devil card goes anywhere", 83, 84, devilOf(2), 4},
    {"an idle machine lets every card through", 0, 0, poker(CardNum_K, CardSuit_Heart), 4},
};

}  // namespace

// Runs the shared TutorialManager against the battle screen built by the base fixture. A test sets
// the step, calls a guide method and inspects the nodes that method listed in the effect array.
// Nodes are found by index, so the order in which effects are added is part of what is checked.
// The manager outlives a single test, which is why it is reset at both ends.
class TutorialGuide : public BattleLayerWorld {
protected:
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tutor.plist");
        tutorial()->reset();
    }
    void TearDown() override
    {
        // Comes before the base TearDown, because the effects hang on nodes of the battle screen
        // and have to be detached while it still exists.
        tutorial()->removeAllEffect();
        tutorial()->reset();
        BattleLayerWorld::TearDown();
    }
    static TutorialManager* tutorial() { return TutorialManager::sharedManager(); }
    // Writes the two fields directly, so a test can start at any step without playing through the
    // ones before it.
    static void atStep(int current, int pending)
    {
        tutorial()->curState = current;
        tutorial()->nextState = pending;
    }
    static engine::Array* effects() { return tutorial()->getEffectArray(); }
    // The cast is unchecked and the index must be below the count, so tests assert the count
    // before they read effects.
    static engine::Node* effect(unsigned int index) { return static_cast<engine::Node*>(effects()->objectAtIndex(index)); }
    // Whether the sprite (or the progress timer's sprite) shows that frame of the cache.
    static bool shows(engine::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // A progress timer is not a sprite itself, so the first cast gives null and the sprite it
        // wraps takes over. A node of another kind or a frame missing from the cache answers
        // false.
        if (auto* bar = dynamic_cast<engine::ProgressTimer*>(node)) sprite = bar->getSprite();
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    // A card on a bottom-row cell (column 0..2), as a send leaves it.
    CardObject* onBottomRow(int column, CardNum num, CardSuit suit)
    {
        CardObject* card = CardObject::normalCard(num, suit);
        // Rows count downwards, so 2 is the bottom one; the board position and the sprite's place
        // must agree, as the animations start from the sprite.
        card->cardBoardPos = Vec2(static_cast<float>(column), 2);
        DeckManager::sharedManager()->transferCard(card, CardBelongTo_Board);
        card->getSprite()->setPosition(battle->getInterceptCardSlotPos(card->cardBoardPos));
        battle->getBotLayer()->addChild(card->getSprite());
        return card;
    }
    CardObject* inHand(CardNum num, CardSuit suit, float x)
    {
        CardObject* card = giveHandCard(num, suit);
        // The height is fixed at 40, which is where the expected arrow height of 80 in the shine
        // test comes from: 40 points above the card.
        card->getSprite()->setPosition(Vec2(x, 40));
        battle->getBotLayer()->addChild(card->getSprite());
        return card;
    }
};

TEST_F(TutorialGuide, DragRuleNamesTheSlotOfEachScriptedCard)
{
    for (const DragCase& c : kDragCases) {
        // Both steps are set again for each case, so no answer depends on the order of the table.
        atStep(c.current, c.pending);
        EXPECT_EQ(tutorial()->isAllowToDragCard(makeCard(c.card)), c.answer) << c;
    }
}

TEST_F(TutorialGuide, ArrowWithLightListsTheLightFirst)
{
    tutorial()->addBotArrowEffect(battle, Vec2(100, 200), true);
    ASSERT_EQ(effects()->count(), 2u);
    engine::Node* light = effect(0);
    engine::Node* arrow = effect(1);
    EXPECT_TRUE(shows(light, "tutor_light.png"));
    // The light sits 50 points below the requested spot, while the arrow starts on the spot itself
    // at y 200.
    EXPECT_EQ(light->getPosition(), Vec2(100, 150));
    EXPECT_EQ(light->getOpacity(), 125);
    EXPECT_EQ(light->getZOrder(), 0);
    EXPECT_TRUE(shows(arrow, "tutor_arrow.png"));
    EXPECT_EQ(arrow->getZOrder(), 1);
    EXPECT_EQ(arrow->getOpacity(), 0) << "it fades in";
    // Half a second covers both the fade from 0 to 255 and the downward half of the bob, from 200
    // to 190. The tolerance of 1 allows for the clock moving in whole frames.
    advance(0.5f);
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_NEAR(arrow->getPositionY(), 190, 1) << "bobbing 10 points down in 0.5 s";
    // 360 × 0.5 / 16 is 11.25 degrees.
    EXPECT_NEAR(light->getRotation(), 360.0f * 0.5f / 16, 1) << "a turn in 16 s";
    advance(0.5f);
    EXPECT_NEAR(arrow->getPositionY(), 200, 1) << "and back up";
}

TEST_F(TutorialGuide, ArrowsAndHoldHintTakeTheirPlaces)
{
    tutorial()->addBotArrowEffect(battle, Vec2(50, 60), false);
    tutorial()->addTopArrowEffect(battle, Vec2(226, 530));
    tutorial()->addFingerClickAnimEffect(battle, Vec2(110, 290));
    // Without its light the bottom arrow is one node, so the count is 1 + 1 + 3 and the hint's
    // sprites start at index 2.
    ASSERT_EQ(effects()->count(), 5u) << "a plain arrow, an up arrow, and the hint's three sprites";
    EXPECT_EQ(effect(0)->getRotation(), 0);
    EXPECT_EQ(effect(1)->getRotation(), 180) << "the up arrow is the down arrow turned";
    // Places are offsets from the requested (110, 290): the holding hand at (-8, +22), the hand at
    // (+15, -5) and the bubble at (+60, +60). The hand has the highest order and is drawn over the
    // other two.
    const struct {
        const char* frame;
        Vec2 at;
        int z;
    } hint[] = {{"tutor_hand_hold.png", {102, 312}, 1}, {"tutor_hand.png", {125, 285}, 2}, {"tutor_hold_bubble.png", {170, 350}, 1}};
    for (unsigned int i = 0; i < 3; ++i) {
        engine::Node* node = effect(2 + i);
        EXPECT_TRUE(shows(node, hint[i].frame)) << i;
        EXPECT_EQ(node->getPosition(), hint[i].at) << hint[i].frame;
        EXPECT_EQ(node->getZOrder(), hint[i].z) << hint[i].frame;
    }
    // At 0.75 s the hand is at its largest, and 0.4 s later it is back to its normal size.
    advance(0.5f + 0.2f + 0.05f);
    EXPECT_NEAR(effect(2)->getScale(), 1.1f, 0.02f) << "the holding hand presses";
    advance(0.4f);
    EXPECT_NEAR(effect(2)->getScale(), 1.0f, 0.02f);
}

TEST_F(TutorialGuide, RemoveAllEffectTakesEveryNodeAway)
{
    tutorial()->addBotArrowEffect(battle, Vec2(50, 60), true);
    tutorial()->addHorizontalLineEffect();
    // These references keep the nodes alive after removal; without them, reading the parent and
    // the actions below could touch freed memory.
    std::vector<engine::RefPtr<engine::Node>> shown;
    for (engine::Ref* object : *effects()) shown.emplace_back(static_cast<engine::Node*>(object));
    tutorial()->removeAllEffect();
    EXPECT_EQ(effects()->count(), 0u);
    for (const auto& node : shown) {
        EXPECT_EQ(node->getParent(), nullptr) << node->description();
        // Leaving the parent is not enough: the actions must be stopped too.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << node->description();
    }
    // With no array, removing has to do nothing and adding must not create a new one, which the
    // null check at the end confirms. TearDown then runs against the same null array.
    tutorial()->effectArray = nullptr;  // as after the tutorial has been left
    tutorial()->removeAllEffect();
    tutorial()->addBotArrowEffect(battle, Vec2(50, 60), true);
    EXPECT_EQ(tutorial()->getEffectArray(), nullptr);
}

TEST_F(TutorialGuide, DragStepShinesTheScriptedCardsAndGreysTheRest)
{
    // This step asks for the J of clubs, the Q of diamonds and the K of hearts. The hand holds the
    // first two and a card the step doesn't want, so two arrows are expected.
    atStep(5, 6);
    CardObject* jack = inHand(CardNum_J, CardSuit_Club, 60);
    CardObject* queen = inHand(CardNum_Q, CardSuit_Diamond, 120);
    CardObject* two = inHand(CardNum_2, CardSuit_Heart, 180);
    tutorial()->setDragCardShineTips();
    EXPECT_TRUE(jack->isShineTips);
    EXPECT_TRUE(queen->isShineTips);
    EXPECT_FALSE(two->isShineTips);
    // One colour channel is enough to tell the tints apart: 150 is greyed and 255 is untouched.
    EXPECT_EQ(two->getSprite()->getColor().r, 150) << "a card the step does not ask for is greyed";
    EXPECT_EQ(jack->getSprite()->getColor().r, 255);
    ASSERT_EQ(effects()->count(), 2u);
    EXPECT_EQ(effect(0)->getPosition(), Vec2(60, 80));
    EXPECT_EQ(effect(1)->getPosition(), Vec2(120, 80));

    // The jack is dropped on the board: only the queen keeps its arrow.
    jack->cardBoardPos = Vec2(0, 2);
    // The board position alone marks the jack as placed, since this test doesn't move it out of
    // the hand. The call also clears the old arrows first; otherwise the count would grow past 1.
    tutorial()->setDragCardShine();
    ASSERT_EQ(effects()->count(), 1u);
    EXPECT_EQ(effect(0)->getPosition(), Vec2(120, 80));

    // Greys the scripted cards as well as the others, so the step's answer plays no part here.
    tutorial()->setDragCardUnshine();
    for (CardObject* card : {jack, queen, two}) EXPECT_EQ(card->getSprite()->getColor().r, 150);

    // The queen stays in the hand past the drag step: a drop in free play
    // points at nothing.
    atStep(12, 13);
    tutorial()->setDragCardShine();
    EXPECT_EQ(effects()->count(), 0u);
}

TEST_F(TutorialGuide, PickedUpCardPointsAtItsCell)
{
    atStep(23, 24);
    CardObject* queen = inHand(CardNum_Q, CardSuit_Club, 100);
    tutorial()->setDragCardArrowEffect(queen);
    ASSERT_EQ(effects()->count(), 1u);
    // The rule answers slot 2 for the Q of clubs, which is column 1 here: slots count from 1 and
    // board columns from 0. Row 2 is the bottom row.
    const Vec2 cell = battle->getInterceptCardSlotPos(Vec2(1, 2));
    EXPECT_EQ(effect(0)->getParent(), battle->getBotLayer());
    EXPECT_EQ(effect(0)->getPosition(), Vec2(cell.x, cell.y + 50));

    // A card the step does not ask for, and any card outside the drag steps,
    // still clears the guide and adds nothing.
    tutorial()->setDragCardArrowEffect(inHand(CardNum_2, CardSuit_Heart, 150));
    EXPECT_EQ(effects()->count(), 0u);
    // Gives the next call something to clear; on an empty array a count of 0 would prove nothing.
    tutorial()->addBotArrowEffect(battle, Vec2(10, 10), true);
    atStep(12, 13);
    tutorial()->setDragCardArrowEffect(queen);
    EXPECT_EQ(effects()->count(), 0u);
}

TEST_F(TutorialGuide, DevilCardArrowsOnlyInTheDevilCardLesson)
{
    // Both slots are equipped before the icon layer is loaded, so that it has devils to make icons
    // for.
    equip(0);
    equip(1);
    battle->loadDevilIconBoardLayer();
    for (int slot : {0, 1}) DeckManager::sharedManager()->transferCard(castingCard(slot), CardBelongTo_DevilCardHand);
    // Step 80 is merely pending here and brings no arrows, yet it brings two once it is current.
    // So this method goes by the current step, unlike the drag rule, which also accepts the
    // pending one.
    atStep(79, 80);
    tutorial()->setDragDevilCardShine();
    EXPECT_EQ(effects()->count(), 0u) << "before the lesson";
    atStep(83, 84);
    tutorial()->setDragDevilCardShine();
    EXPECT_EQ(effects()->count(), 0u) << "after the lesson";
    atStep(80, 81);
    tutorial()->setDragDevilCardShine();
    ASSERT_EQ(effects()->count(), 2u);
    for (unsigned int slot = 0; slot < 2; ++slot) {
        DevilIconSprite* icon = battle->getDevilIconSprite(static_cast<int>(slot));
        ASSERT_NE(icon, nullptr);
        // An icon's position is relative to its parent, so the parent's is added before comparing
        // with the arrow, which hangs 50 points above.
        const Vec2 p = icon->getPosition() + icon->getParent()->getPosition();
        EXPECT_EQ(effect(slot)->getPosition(), Vec2(p.x, p.y + 50)) << "slot " << slot;
    }
}

TEST_F(TutorialGuide, UnlockBounceLeansTheOuterCardsOut)
{
    CardObject* left = onBottomRow(0, CardNum_J, CardSuit_Club);
    CardObject* middle = onBottomRow(1, CardNum_Q, CardSuit_Diamond);
    CardObject* right = onBottomRow(2, CardNum_K, CardSuit_Heart);
    // Noted before the animation starts, because the lean and the return are both measured from
    // here.
    const Vec2 leftAt = left->getSprite()->getPosition();
    const Vec2 middleAt = middle->getSprite()->getPosition();
    const Vec2 rightAt = right->getSprite()->getPosition();
    tutorial()->setUnlockCardAnim();
    // At 0.3 s the cards are fully swollen to 1.2 and the outer two stand 10 points further out.
    // By 1.5 s everything is back, so the bounce leaves no lasting shift.
    advance(0.2f + 0.1f);
    for (CardObject* card : {left, middle, right}) EXPECT_NEAR(card->getSprite()->getScale(), 1.2f, 0.01f);
    EXPECT_NEAR(left->getSprite()->getPositionX(), leftAt.x - 10, 0.1f);
    EXPECT_EQ(middle->getSprite()->getPosition(), middleAt) << "the middle card only swells";
    EXPECT_NEAR(right->getSprite()->getPositionX(), rightAt.x + 10, 0.1f);
    advance(1.2f);
    for (CardObject* card : {left, middle, right}) EXPECT_NEAR(card->getSprite()->getScale(), 1.0f, 0.01f);
    EXPECT_NEAR(left->getSprite()->getPositionX(), leftAt.x, 0.1f);
    EXPECT_NEAR(right->getSprite()->getPositionX(), rightAt.x, 0.1f);
}

TEST_F(TutorialGuide, MagicCircleBarsLieOnTheirCheckLines)
{
    tutorial()->addHorizontalLineEffect();
    ASSERT_EQ(effects()->count(), 2u);
    auto* bar = dynamic_cast<engine::ProgressTimer*>(effect(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(shows(bar, "combo_01_line.png"));
    EXPECT_EQ(bar->getPosition(), battle->getInterceptCardSlotPos(Vec2(1, 2)));
    // The midpoint's x of 0 anchors the bar at its left edge, and a change rate of (1, 0) lets the
    // width alone follow the percentage.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0)) << "it fills from the left";
    // The second node is the label, 49 points above the bar.
    EXPECT_EQ(effect(1)->getPosition(), bar->getPosition() + Vec2(0, 49));
    advance(0.25f);
    EXPECT_GT(bar->getPercentage(), 99.0f);
    EXPECT_EQ(bar->getOpacity(), 255);
    // This makes 1.25 s in all: the bar has filled, stayed full and already lost more than half.
    advance(1.0f);
    EXPECT_LT(bar->getPercentage(), 50.0f) << "emptied after its second of being full";
    // Clears the list so that the next line effect is counted and indexed from 0 again.
    tutorial()->removeAllEffect();

    tutorial()->addVerticalLineEffect();
    ASSERT_EQ(effects()->count(), 6u) << "three columns, each a bar and a label";
    const Vec2 b = battle->getInterceptCardSlotPos(Vec2(0, 2));
    for (unsigned int i = 0; i < 3; ++i) {
        // Bars have even indices and their labels the odd ones after them, so column 2 is effects
        // 4 and 5.
        auto* column = dynamic_cast<engine::ProgressTimer*>(effect(2 * i));
        ASSERT_NE(column, nullptr) << i;
        EXPECT_TRUE(shows(column, "combo_0" + std::to_string(i + 2) + "_line.png")) << i;
        // Columns are 59 points apart and the bars share one height, 65 above the bottom cell. The
        // labels climb instead: they stand 0, 65 and 130 above it.
        EXPECT_EQ(column->getPosition(), Vec2(b.x + 59.0f * i, b.y + 65));
        EXPECT_EQ(column->getBarChangeRate(), Vec2(0, 1)) << "it fills from the bottom";
        EXPECT_EQ(effect(2 * i + 1)->getPosition(), Vec2(b.x + 59.0f * i, b.y + 65.0f * i));
        EXPECT_EQ(effect(2 * i + 1)->getZOrder(), 2);
    }
    // The columns start one after another: at 0.25 s the first is full and the third hasn't begun.
    advance(0.25f);
    EXPECT_GT(static_cast<engine::ProgressTimer*>(effect(0))->getPercentage(), 99.0f);
    EXPECT_EQ(static_cast<engine::ProgressTimer*>(effect(4))->getPercentage(), 0) << "the third column waits 0.6 s";
    tutorial()->removeAllEffect();

    tutorial()->addDiagonalLineEffect();
    ASSERT_EQ(effects()->count(), 4u);
    EXPECT_EQ(effect(0)->getRotation(), 45);
    EXPECT_EQ(effect(2)->getRotation(), -45);
    // The diagonal is centred on the middle cell. Its label stands on the bottom-left cell (0, 2),
    // and the other diagonal's label on the top-right cell (2, 0).
    EXPECT_EQ(effect(0)->getPosition(), battle->getInterceptCardSlotPos(Vec2(1, 1)));
    EXPECT_EQ(effect(1)->getPosition(), battle->getInterceptCardSlotPos(Vec2(0, 2)));
    EXPECT_EQ(effect(3)->getPosition(), battle->getInterceptCardSlotPos(Vec2(2, 0)));
}
