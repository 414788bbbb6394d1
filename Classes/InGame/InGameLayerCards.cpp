// Cards on the screen: dealing the board, drawing, fanning and sorting the
// hand, the SendCard and DrawCard steps, grey levels, layering and the
// callbacks that transform cards. A card's place is always its deck list and
// board cell; its sprite's look is derived from them here.
#include <cmath>

#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/MoveTo.h"
#include "actions/OrbitCamera.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"

using namespace engine;

namespace {
DeckManager* deck() { return DeckManager::sharedManager(); }
Array* playerHand() { return deck()->getDeckArry(CardBelongTo_PlayerHand); }

// A null list counts as empty and entries that are not a CardObject are skipped, so callers hand
// over deck lists unchecked. The loop walks the list itself, not a copy, so a visitor should not
// add or remove entries.
template <class Visit>
void forEachCard(Array* cards, Visit visit)
{
    if (!cards) return;
    for (Ref* object : *cards)
        if (auto* card = dynamic_cast<CardObject*>(object)) visit(card);
}

constexpr float kEaseRate = 2;
}  // namespace

// ---- dealing

void InGameLayer::draw6CardForCardBoard()
{
    // The deck picks the cards and this method only shows them. With nothing dealt it returns
    // before touching the screen.
    Array* dealt = deck()->draw6CardForCardBoard();
    if (!dealt || dealt->count() == 0) return;
    forEachCard(dealt, [this](CardObject* card) {
        // The sprite is fetched after initSprite has run. A card still without one is skipped
        // here, yet it stays dealt in the deck.
        card->initSprite();
        CardSprite* sprite = card->getSprite();
        if (!sprite) return;
        sprite->showCardBackSprite();
        // The slot comes from cardBoardPos, so the deck must have given the card its cell before
        // returning it.
        sprite->setPosition(getInterceptCardSlotPos(card->cardBoardPos));
        if (botLayer) botLayer->addChild(sprite, 0);
        // All six flip in place together, after a second.
        RefPtr<CardSprite> flipped = sprite;
        // The turn is faked by scale: the width shrinks to 0 while the height swells to 1.3, the
        // back is hidden while nothing can be seen, then the card widens to normal. The captured
        // RefPtr keeps the sprite alive until the callback is released.
        sprite->runAction(Sequence::create(DelayTime::create(1.0f),
                                           EaseIn::create(ScaleTo::create(0.1f, 0, 1.3f), kEaseRate),
                                           CallFunc::create([flipped] { flipped->hideCardBackSprite(); }),
                                           EaseOut::create(ScaleTo::create(0.1f, 1, 1), kEaseRate)));
    });
}

void InGameLayer::lock6CardSlot()
{
    // The index serves both as the lock sprite's tag and as the deck's slot number. A missing lock
    // sprite costs only the animation, since setCardLocked runs outside that test.
    for (int index = 0; index < 6; ++index) {
        auto* lock = cardLockLayer ? dynamic_cast<CardLockSprite*>(cardLockLayer->getChildByTag(index)) : nullptr;
        if (lock) {
            lock->setVisible(true);
            lock->runAnimations("Locked", 0.4f);
            if (lock->roundsLabel) lock->roundsLabel->setVisible(false);
        }
        // Above 98 rounds a lock never runs out.
        deck()->setCardLocked(index, 999);
    }
    // Re-adding the layer at the same order 0 puts it in front of the cards. The parent is checked
    // first because reorderChild is meant for the layer's own children.
    if (botLayer && cardLockLayer && cardLockLayer->getParent() == botLayer.get())
        botLayer->reorderChild(cardLockLayer.get(), 0);
}

// ---- the DrawCard and SendCard steps

void InGameLayer::drawCard()
{
    // Only the player draws cards, but the swap of the active side follows in both cases.
    if (GameManager::sharedManager()->isPlayerActive()) drawCardForPlayer();
    setNextState(GameLoopState_SwapActivePlayer, 0.01f);
}

void InGameLayer::sendCard()
{
    if (GameManager::sharedManager()->isDevilActive()) {
        setNextState(GameLoopState_Attack, 0.01f);
        return;
    }
    // The player's step ends when three cards are placed or auto-send is pressed.
    isPlayerTurnStarted = true;
}

// The result is true in both cases, so it does not tell whether a refill took place.
bool InGameLayer::refillCard()
{
    Array* pile = deck()->getDeckArry(CardBelongTo_Deck);
    const unsigned int left = pile ? pile->count() : 0;
    // The pile is refilled once it holds no more than a full hand: with a maximum of 5, five cards
    // left trigger it and six do not. A missing pile counts as 0.
    if (left <= static_cast<unsigned int>(GameManager::sharedManager()->getPlayerCardMaxNum())) deck()->refillCard();
    return true;
}

void InGameLayer::drawCardForPlayer()
{
    // The refill comes before the draw, so the draw starts from a pile that has been topped up if
    // it was low.
    refillCard();
    GameManager* game = GameManager::sharedManager();
    Array* drawn = deck()->drawCardForPlayer(game->getPlayer(), game->getPlayerCardMaxNum());
    int order = 0;
    forEachCard(drawn, [this, &order](CardObject* card) {
        card->initSprite();
        CardSprite* sprite = card->getSprite();
        if (!sprite) return;
        sprite->showCardBackSprite();
        if (botLayer) botLayer->addChild(sprite, 0);
        // The counter rises only for cards that have a sprite, so the staggered start has no gaps.
        setDrawCardAnim(card, order++);
    });
    // The hand closes up around the new cards; cards already moving keep their way.
    forEachCard(playerHand(), [this](CardObject* card) {
        // The new cards already run their draw animation and are passed over by this test.
        // setMoveCardAnim stops running actions, which would cut off their flip and leave the back
        // showing.
        if (card->getSprite() && card->getSprite()->getNumberOfRunningActions() == 0) setMoveCardAnim(card);
    });
    const unsigned int count = drawn ? drawn->count() : 0;
    // The last card starts at (count - 1) * 0.1 s and its animation takes 1.0 s. For three cards
    // it ends at 1.2 s and the sort begins at 1.3 s, so the two do not overlap. With no new cards
    // no sort is planned.
    if (count > 0) runLater(count * 0.1f + 1.0f, [this] { sortCardForPlayer(); });
    reorderPlayerHandCard(0);
}

void InGameLayer::setDrawCardAnim(CardObject* card, int index)
{
    CardSprite* sprite = card ? card->getSprite() : nullptr;
    if (!sprite) return;
    // The place is worked out once, for the hand as it is now. If the list changes during the
    // flight, the later sort moves the card to its new place.
    const Vec2 target = getCardPosAtPlayerDeck(card);
    sprite->setPosition(Vec2(target.x, target.y - 100));
    sprite->setScale(1);
    sprite->setRotation(getCardRotAtPlayerDeck(card));
    RefPtr<CardSprite> flipped = sprite;
    // The card rises from 100 below, rests, lifts by 20 and turns to 90 degrees, where it is
    // edge-on and the back can be swapped unseen. The second turn starts at 270 and ends at 360,
    // so the face does not appear mirrored. Without the leading delay the steps add up to 1.0 s, a
    // figure drawCardForPlayer counts on.
    sprite->runAction(Sequence::create(
        DelayTime::create(index * 0.1f), CallFunc::create([] { SoundManager::sharedManager()->playsfx(SE_CardDrag); }),
        EaseInOut::create(MoveTo::create(0.1f, target), kEaseRate), DelayTime::create(0.2f),
        EaseIn::create(MoveTo::create(0.2f, Vec2(target.x, target.y + 20)), kEaseRate),
        OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0), CallFunc::create([flipped] { flipped->hideCardBackSprite(); }),
        OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0), EaseOut::create(MoveTo::create(0.1f, target), kEaseRate)));
}

// Scale, place and rotation run side by side for 0.1 s. Stopping the old actions first keeps two
// moves from pulling at the sprite, but it also drops callbacks still waiting in them, so a card
// in mid-flip should not be passed in.
void InGameLayer::setMoveCardAnim(CardObject* card)
{
    CardSprite* sprite = card ? card->getSprite() : nullptr;
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->runAction(EaseIn::create(ScaleTo::create(0.1f, 1), kEaseRate));
    sprite->runAction(EaseOut::create(MoveTo::create(0.1f, getCardPosAtPlayerDeck(card)), kEaseRate));
    sprite->runAction(EaseInOut::create(RotateTo::create(0.1f, getCardRotAtPlayerDeck(card)), kEaseRate));
}

// ---- sorting and layering the hand

void InGameLayer::sortCardForPlayer()
{
    // The deck list must be sorted first, because the new places are derived from it.
    deck()->sortCardForPlayer();
    setSortCardAnim(0);
}

// The float is ignored. Running actions are not stopped here, unlike in setMoveCardAnim, so
// callers start it once earlier moves have ended.
void InGameLayer::setSortCardAnim(float)
{
    forEachCard(playerHand(), [this](CardObject* card) {
        CardSprite* sprite = card->getSprite();
        if (!sprite) return;
        sprite->runAction(EaseInOut::create(MoveTo::create(0.2f, getCardPosAtPlayerDeck(card)), kEaseRate));
        sprite->runAction(EaseInOut::create(RotateTo::create(0.2f, getCardRotAtPlayerDeck(card)), kEaseRate));
        // Re-layered in order, so later cards lie above earlier ones.
        if (botLayer && sprite->getParent() == botLayer.get()) botLayer->reorderChild(sprite, 0);
    });
    SoundManager::sharedManager()->playsfx(SE_CardSort);
}

void InGameLayer::setSortCardAnimForRemainDeck()
{
    forEachCard(playerHand(), [this](CardObject* card) {
        CardSprite* sprite = card->getSprite();
        // Cards with a board cell are left out, so those that autoSendCard has just sent to their
        // slots keep their flight.
        if (!sprite || card->isCardInCardBoard()) return;
        sprite->runAction(EaseInOut::create(MoveTo::create(0.2f, getCardPosAtPlayerDeck(card)), kEaseRate));
        if (botLayer && sprite->getParent() == botLayer.get()) botLayer->reorderChild(sprite, 0);
    });
}

// Sprites of equal order are drawn in the order they were last re-layered, so the sequence of
// these calls decides the overlap, not zOrder alone.
void InGameLayer::reorderPlayerHandCard(int zOrder)
{
    if (!botLayer) return;
    // Placed cards first, then the fan, which keeps its overlap above them.
    for (bool placed : {true, false}) {
        forEachCard(playerHand(), [this, zOrder, placed](CardObject* card) {
            CardSprite* sprite = card->getSprite();
            if (sprite && card->isCardInCardBoard() == placed && sprite->getParent() == botLayer.get())
                botLayer->reorderChild(sprite, zOrder);
        });
    }
}

void InGameLayer::reorderAllPlayerCard() { reorderPlayerHandCard(0); }

void InGameLayer::resetBotLineCardAnim()
{
    forEachCard(deck()->getBottomRowArrayFromCardBoard(), [](CardObject* card) {
        if (CardSprite* sprite = card->getSprite()) sprite->runAnimations("Idle");
    });
}

// ---- the board's layering and grey levels

void InGameLayer::reorderAllBattleBoardCard(int zOrder)
{
    if (!botLayer) return;
    deck()->forEachBoardCard([this, zOrder](CardObject* card) {
        CardSprite* sprite = card->getSprite();
        if (sprite && sprite->getParent() == botLayer.get()) botLayer->reorderChild(sprite, zOrder);
    });
}

void InGameLayer::setAllBattleBoardCardColor(int grey)
{
    deck()->forEachBoardCard([grey](CardObject* card) { setColorForAllChild(card->getSprite(), grey); });
}

void InGameLayer::setAllBattleBoardCardColorWithAnim(int grey, int seconds)
{
    deck()->forEachBoardCard([grey, seconds](CardObject* card) {
        CardSprite* sprite = card->getSprite();
        if (!sprite) return;
        // Zero or fewer seconds set the grey at once, without an action. setFinishCheckLineAnim
        // uses this with 0.
        if (seconds <= 0) {
            setColorForAllChild(sprite, grey);
            return;
        }
        // The level is cut to one byte, so grey must lie within 0 to 255; 256 would turn into 0.
        const auto level = static_cast<uint8_t>(grey);
        AnimLayer::runActionForAllChild(sprite, TintTo::create(static_cast<float>(seconds), level, level, level));
    });
}

void InGameLayer::setBattleBoardCardColorForCheckLine(int line, int grey)
{
    // The whole board is dimmed before the line is lit. In the reverse order the line would go
    // dark with the rest, and the line lit before this one would otherwise stay bright.
    setAllBattleBoardCardColor(125);
    forEachCard(deck()->getCheckLineArrayForCardBoard(static_cast<CheckLine>(line)),
                [grey](CardObject* card) { setColorForAllChild(card->getSprite(), grey); });
}

void InGameLayer::setAllPlayerDeckCardColor(int grey)
{
    forEachCard(playerHand(), [this, grey](CardObject* card) { setCardColor(card->getSprite(), grey); });
}

void InGameLayer::setCardColor(CardSprite* sprite, int grey) { setColorForAllChild(sprite, grey); }

// Gives the card's distance from the middle of the hand, in card steps. In a hand of five, index 0
// gives -2, index 2 gives 0 and index 4 gives 2; in a hand of four the ends are -1.5 and 1.5.
float InGameLayer::getCardOffsetAtPlayerDeck(CardObject* card) const
{
    Array* hand = playerHand();
    const int count = hand ? static_cast<int>(hand->count()) : 0;
    const unsigned int found = hand && card ? hand->indexOfObject(card) : Array::NOT_FOUND;
    // A card that is not in the hand gets index -1, one step left of the first card: -3 in a hand
    // of five. The caller gets no other sign of it.
    const int index = found == Array::NOT_FOUND ? -1 : static_cast<int>(found);
    log("getCardOffsetAtPlayerDeck: %d", index);
    return static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f;
}

// ---- transform callbacks

void InGameLayer::transformCard(Array* list)
{
    // The list holds the card and its new type, then optionally a number and a suit.
    if (!packed::hasItems(list, 2, "InGameLayer::transformCard")) return;
    auto* card = packed::objectAt<CardObject>(list, 0);
    if (!card) return;
    // Number and suit count only as a pair. A list of three items is treated as having neither,
    // and both are passed on as None.
    const bool withFace = list->count() >= 4;
    const auto num = withFace ? static_cast<CardNum>(packed::intAt(list, 2)) : CardNum_None;
    const auto suit = withFace ? static_cast<CardSuit>(packed::intAt(list, 3)) : CardSuit_None;
    deck()->transformCard(card, static_cast<CardType>(packed::intAt(list, 1)), num, suit, true);
}

void InGameLayer::transformSpecialCard(Array* list)
{
    // The list holds the card, the special type and its value, in this order.
    if (!packed::hasItems(list, 3, "InGameLayer::transformSpecialCard")) return;
    auto* card = packed::objectAt<CardObject>(list, 0);
    if (!card) return;
    deck()->transformSpecialCard(card, static_cast<SpecialCardType>(packed::intAt(list, 1)), packed::intAt(list, 2));
    log("FINISH SPECIAL CARD");
    card->printCard();
}

void InGameLayer::transformInactiveDevilCard(Array* list)
{
    if (!packed::hasItems(list, 1, "InGameLayer::transformInactiveDevilCard")) return;
    auto* card = packed::objectAt<CardObject>(list, 0);
    if (!card) return;
    deck()->transformInactiveDevilCard(card);
    if (!botLayer) return;
    // The card is brought to the front first and the locks after it; swapped, the card would cover
    // them.
    if (CardSprite* sprite = card->getSprite(); sprite && sprite->getParent() == botLayer.get())
        botLayer->reorderChild(sprite, 0);
    // The locks stay above the card.
    if (cardLockLayer && cardLockLayer->getParent() == botLayer.get()) botLayer->reorderChild(cardLockLayer.get(), 0);
}

void InGameLayer::transformDevilCard(Array* list)
{
    if (!packed::hasItems(list, 2, "InGameLayer::transformDevilCard")) return;
    auto* card = packed::objectAt<CardObject>(list, 0);
    auto* item = packed::objectAt<Item>(list, 1);
    // Both objects must unpack, otherwise the deck is left unchanged.
    if (card && item) deck()->transformDevilCard(card, item);
}

void InGameLayer::transformCardFinalAnim(CardObject* card)
{
    if (card) card->initSprite();
}

void InGameLayer::resetCardAnim(CardObject* card)
{
    if (card) card->resetSpecialCardAnim();
}

void InGameLayer::showCardBackSprite(Node*, CardSprite* sprite)
{
    if (sprite) sprite->showCardBackSprite();
}

void InGameLayer::hideCardBackSprite(Node*, CardSprite* sprite)
{
    if (sprite) sprite->hideCardBackSprite();
}
