// Touch on the battle screen: hand cards dragged or tapped onto the bottom
// row, sent back, the third card sending, ready devil cards raised and
// picked up from their icons, a second finger, the tutorial's cells and the
// touches the layer refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/GameEndLayer.h"
#include "Tutorial/TutorialManager.h"
#include "input/Touch.h"
#include "scene/Layer.h"

namespace {

// Both managers are shared objects that outlive a single test, so whatever a test changes in them
// has to be set again by SetUp or TearDown.
GameManager* game() { return GameManager::sharedManager(); }
DeckManager* deck() { return DeckManager::sharedManager(); }

// The board position of a card that lies in the hand. Real cells run from 0 to 2, so it cannot be
// mistaken for one.
const engine::Vec2 kOffBoard(-1000, -1000);

class BattleTouchTest : public BattleLayerWorld {
protected:
    // Sets up the one moment when the player may act: the tutorial finished, so its cell rules do
    // not apply, and the loop at the step where cards are sent, since touches are refused in other
    // steps. The hand is 2, 5, 9, J and K of spades at indices 0 to 4, and tests rely on that
    // order.
    void SetUp() override
    {
        BattleLayerWorld::SetUp();
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        game()->_curLoopState = GameLoopState_SendCard;
        game()->_nextLoopState = 0;
        for (CardNum num : {CardNum_2, CardNum_5, CardNum_9, CardNum_J, CardNum_K}) {
            CardObject* card = giveHandCard(num, CardSuit_Spade);
            // The sprite has to be created before it can be added to the layer.
            card->initSprite();
            battle->getBotLayer()->addChild(card->getSprite());
        }
        for (int i = 0; i < 5; ++i) card(i)->getSprite()->setPosition(battle->getCardPosAtPlayerDeck(card(i)));
    }
    // Some tests put the shared tutorial into a running state. It is reset and marked finished
    // here, before the base class clears up, so that the next test does not inherit its rules.
    void TearDown() override
    {
        TutorialManager::sharedManager()->reset();
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        BattleLayerWorld::TearDown();
    }

    static CardObject* card(int index)
    {
        // An unchecked cast and lookup: the index must lie within the present hand.
        return static_cast<CardObject*>(deck()->getDeckArry(CardBelongTo_PlayerHand)->objectAtIndex(index));
    }
    // The card's centre, where a finger picks it up.
    static engine::Vec2 centreOf(CardObject* c)
    {
        const engine::Rect box = c->getSprite()->boundingBox();
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    // Row 2 is the bottom row, and the columns run from 0 on the left to 2 on the right.
    engine::Vec2 slot(int column) const { return battle->getInterceptCardSlotPos(engine::Vec2(static_cast<float>(column), 2)); }

    // The touch takes its y from the top of a screen 568 high, while the tests think in points
    // from the bottom, so y is turned over: 100 becomes 468. The id tells fingers apart. The touch
    // is also stored in _touches, since the layer may hold on to it after this call.
    engine::Touch* touchAt(const engine::Vec2& point, int id = 1)
    {
        engine::Touch* touch = engine::Touch::create(id);
        touch->setTouchInfo(engine::Vec2(point.x, 568 - point.y), 568);
        _touches.push_back(touch);
        return touch;
    }
    // Changes the same touch object, so the layer sees one finger moving and not a new one.
    static void moveTo(engine::Touch* touch, const engine::Vec2& point)
    {
        touch->setTouchInfo(engine::Vec2(point.x, 568 - point.y), 568);
    }
    // Down at one point, up at another after that long.
    bool press(const engine::Vec2& down, const engine::Vec2& up, float hold = 0.1f)
    {
        engine::Touch* touch = touchAt(down);
        const bool claimed = battle->touchBegan(touch);
        advance(hold);
        moveTo(touch, up);
        // A touch that was refused at the start gets no move and no end, as the engine's own
        // dispatch does it.
        if (claimed) {
            battle->touchMoved(touch);
            battle->touchEnded(touch);
        }
        advance(0.15f);
        return claimed;
    }
    // Released at the same point after 0.1 s, well under the half second that turns a press into a
    // drag.
    bool tap(CardObject* c) { return press(centreOf(c), centreOf(c)); }

    std::vector<engine::RefPtr<engine::Touch>> _touches;
};

TEST_F(BattleTouchTest, TapsFillTheBottomRowLeftToRightAndTheThirdCardSends)
{
    const engine::Vec2 cells[] = {{0, 2}, {1, 2}, {2, 2}};
    for (int i = 0; i < 3; ++i) {
        CardObject* tapped = card(i);
        EXPECT_TRUE(tap(tapped));
        EXPECT_EQ(tapped->cardBoardPos, cells[i]) << "tap " << i;
        EXPECT_EQ(tapped->getSprite()->getParent(), battle->getBotLayer());
    }
    // The flag for a skill in use doubles as the input lock while the three cards wait to be sent,
    // so a touch on a fourth card is refused before anything has reached the board.
    EXPECT_TRUE(battle->isUsingSkill) << "input locks with the third card";
    EXPECT_FALSE(battle->touchBegan(touchAt(centreOf(card(3)))));
    advance(0.3f);
    EXPECT_EQ(deck()->cardAt(2, 2)->cardNum, CardNum_9) << "sent 0.3 s after the third landed";
}

TEST_F(BattleTouchTest, DropsPlaceOrSendBack)
{
    // A hold of 0.7 s is past the tap limit, so the release counts as a drop. The finger's offset
    // exists because a dragged card is held above the finger: with the finger 40 below the cell,
    // the card still lies over it.
    struct Case {
        const char* what;
        int cardIndex;
        int upColumn;  // -1: where it was picked up
        float fingerBelowSlot;
        float hold;
        engine::Vec2 cell;
    };
    const Case cases[] = {
        {"held past half a second and let go where it was", 1, -1, 0, 0.7f, kOffBoard},
        {"only the card above the finger is over a cell", 1, 2, 40, 0.7f, {2, 2}},
        {"the finger over a cell wins", 1, 1, 0, 0.7f, {1, 2}},
        {"onto the cell another card holds", 2, 0, 0, 0.7f, kOffBoard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one hand, so each starts by taking the cards off the board and then
        // placing card 0 again. The sounds are cleared too, to count just this case's own.
        for (int i = 0; i < 5; ++i) card(i)->resetCardBoardPos();
        card(0)->cardBoardPos = engine::Vec2(0, 2);  // a card already placed bottom-left
        card(0)->getSprite()->setPosition(slot(0));
        clearSounds();
        CardObject* dragged = card(c.cardIndex);
        dragged->getSprite()->setPosition(battle->getCardPosAtPlayerDeck(dragged));
        const engine::Vec2 up = c.upColumn < 0 ? centreOf(dragged) : slot(c.upColumn) - engine::Vec2(0, c.fingerBelowSlot);
        press(centreOf(dragged), up, c.hold);
        EXPECT_EQ(dragged->cardBoardPos, c.cell);
        EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), c.cell == kOffBoard ? 1 : 0) << "the sound of a card sent back";
        // Lets the card finish moving before the next case puts it somewhere else.
        advance(0.5f);
    }
}

TEST_F(BattleTouchTest, APlacedCardTappedOrDroppedOnItsOwnCellGoesBack)
{
    tap(card(0));
    ASSERT_EQ(card(0)->cardBoardPos, engine::Vec2(0, 2));
    // Waits for the card to arrive, since the next tap aims at wherever its sprite is now.
    advance(0.5f);
    tap(card(0));
    EXPECT_EQ(card(0)->cardBoardPos, kOffBoard) << "tapped";
    // The first card has gone back, so the leftmost free cell is bottom-left again and card 1
    // lands there; the press on slot 0 therefore picks up card 1.
    tap(card(1));
    advance(0.5f);
    press(slot(0), slot(0), 0.7f);
    EXPECT_EQ(card(1)->cardBoardPos, kOffBoard) << "dropped on its own cell";
}

TEST_F(BattleTouchTest, ACardDroppedAgainIsListedOnce)
{
    // The card is dropped on one cell and then moved to another. Both drops go through the list of
    // dragged cards, which must not take the same card twice.
    press(centreOf(card(1)), slot(0), 0.7f);
    advance(0.5f);
    press(slot(0), slot(1), 0.7f);
    ASSERT_EQ(card(1)->cardBoardPos, engine::Vec2(1, 2));
    ASSERT_NE(battle->draggedCardArry, nullptr);
    EXPECT_EQ(battle->draggedCardArry->count(), 1u);
}

TEST_F(BattleTouchTest, ASecondFingerEndsTheDragAndTheFirstReleasePlacesNothing)
{
    CardObject* dragged = card(1);
    engine::Touch* first = touchAt(centreOf(dragged), 1);
    ASSERT_TRUE(battle->touchBegan(first));
    EXPECT_EQ(battle->selectedCard, dragged);
    // The second touch is refused and also clears the selection, so the first finger's later
    // release over a free cell finds no card to place.
    EXPECT_FALSE(battle->touchBegan(touchAt(slot(1), 2)));
    EXPECT_EQ(battle->selectedCard, nullptr);
    EXPECT_EQ(dragged->cardBoardPos, kOffBoard);
    moveTo(first, slot(1));
    battle->touchEnded(first);
    EXPECT_EQ(dragged->cardBoardPos, kOffBoard);
    EXPECT_EQ(deck()->getSelectedCardNumForPlayer(), 0);
}

TEST_F(BattleTouchTest, ATouchOutsideThePlayersWaitIsRefused)
{
    // Each case brings about one reason for refusal, then touches a card's centre, where a drag
    // would otherwise begin.
    struct Case {
        const char* what;
        void (*set)(InGameLayer*);
    };
    const Case cases[] = {
        {"the result screen", [](InGameLayer* layer) { layer->setGameEndLayer(GameEndLayer::create()); }},
        {"a skill in use", [](InGameLayer* layer) { layer->isUsingSkill = true; }},
        {"another step", [](InGameLayer*) { GameManager::sharedManager()->_curLoopState = GameLoopState_CheckPokerHand; }},
        {"the devil's turn", [](InGameLayer*) { GameManager::sharedManager()->setDevilActive(); }},
        {"a full bottom row",
         [](InGameLayer*) {
             // Comes last because sent cards are not brought back by the clean-up below, which
             // undoes just the layer, the flag, the loop step and the turn.
             for (int i = 0; i < 3; ++i) card(i)->cardBoardPos = engine::Vec2(static_cast<float>(i), 2);
             DeckManager::sharedManager()->sendCardForPlayer();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(battle);
        EXPECT_FALSE(battle->touchBegan(touchAt(centreOf(card(0)))));
        EXPECT_EQ(battle->selectedCard, nullptr);
        EXPECT_EQ(battle->curTouch, nullptr);
        battle->setGameEndLayer(nullptr);
        battle->isUsingSkill = false;
        game()->_curLoopState = GameLoopState_SendCard;
        game()->setPlayerActive();
    }
}

TEST_F(BattleTouchTest, AReadyIconRaisesTheDevilCardsFirstThenGivesItsCard)
{
    // Order matters: the item is equipped before the icon board is loaded, and made ready before
    // its devil card is drawn.
    Item* item = equip(0);
    battle->loadDevilIconBoardLayer();
    item->setItemDevilCardReady();
    CardObject* devilCard = deck()->drawDevilCard(item);
    ASSERT_NE(devilCard, nullptr);
    devilCard->initSprite();
    battle->getBotLayer()->addChild(devilCard->getSprite(), 5);
    DevilIconSprite* icon = battle->getDevilIconSprite(0);
    // The icon's position is relative to its board layer, so the layer's own position is added to
    // get the point to touch.
    const engine::Vec2 iconPoint = icon->getPosition() + battle->devilIconBoardLayer->getPosition();
    clearSounds();

    EXPECT_FALSE(battle->touchBegan(touchAt(iconPoint))) << "the first tap is not claimed";
    EXPECT_TRUE(battle->isShowingDevilCard);
    EXPECT_EQ(effectsPlayed("SE_DevilCardCDFinish.mp3"), 1);
    EXPECT_EQ(battle->curTouch, nullptr);
    // Gives the raised cards time to arrive before the second tap, which is the one that picks the
    // card up.
    advance(0.6f);

    engine::Touch* touch = touchAt(iconPoint);
    EXPECT_TRUE(battle->touchBegan(touch));
    EXPECT_EQ(battle->selectedCard, devilCard);
    advance(0.2f);
    EXPECT_FLOAT_EQ(devilCard->getSprite()->getScale(), 1.2f);
    moveTo(touch, slot(1));
    battle->touchEnded(touch);
    EXPECT_EQ(devilCard->cardBoardPos, engine::Vec2(1, 2)) << "dragged like a hand card";
}

TEST_F(BattleTouchTest, PressingACoolingIconRaisesItUntilTheFingerLifts)
{
    // A cooldown of 3 keeps the item from being ready, so pressing its icon lifts no card; the
    // touch is still claimed, because the release has to put the icon back to z order 0.
    equip(0)->setItemDevilCardMaxCD(3);
    battle->loadDevilIconBoardLayer();
    DevilIconSprite* icon = battle->getDevilIconSprite(0);
    engine::Touch* touch = touchAt(icon->getPosition() + battle->devilIconBoardLayer->getPosition());
    EXPECT_TRUE(battle->touchBegan(touch));
    EXPECT_EQ(icon->getZOrder(), 5);
    battle->touchEnded(touch);
    EXPECT_EQ(icon->getZOrder(), 0);
}

TEST_F(BattleTouchTest, TheTutorialsCellIsTheOnlyOneADropOrTapReaches)
{
    // Any state but the finished one would not do: the pair set here makes the tutorial's step
    // decide which card may go to which cell.
    game()->getGameData()->tutorialStartState = 30;
    TutorialManager::sharedManager()->curState = 55;  // a 10, a queen and a king, each to its own bottom cell
    CardObject* king = card(4);
    press(centreOf(king), slot(0), 0.7f);
    EXPECT_EQ(king->cardBoardPos, kOffBoard) << "bottom-left is refused";
    advance(0.5f);
    press(centreOf(king), slot(2), 0.7f);
    EXPECT_EQ(king->cardBoardPos, engine::Vec2(2, 2));
    advance(0.5f);
    tap(card(3));
    EXPECT_EQ(card(3)->cardBoardPos, kOffBoard) << "a card the step does not name stays in the hand";
    // Puts the king back in the hand by hand. The bottom row is then empty, so an ordinary tap
    // would choose the leftmost cell (0, 2); landing on (2, 2) shows that the tutorial's choice
    // comes first.
    king->resetCardBoardPos();
    king->getSprite()->setPosition(battle->getCardPosAtPlayerDeck(king));
    advance(0.5f);
    tap(king);
    EXPECT_EQ(king->cardBoardPos, engine::Vec2(2, 2)) << "a tap goes to the tutorial's cell";
}

TEST_F(BattleTouchTest, RaisingTheDevilCardsAtTutorialStep81ReleasesItsWait)
{
    game()->getGameData()->tutorialStartState = 30;
    TutorialManager* tutorial = TutorialManager::sharedManager();
    tutorial->curState = 81;
    // Locked beforehand, so that the release is seen to come from showing the devil cards at this
    // step.
    tutorial->setLockingGameLoop(true);
    battle->showDevilCard(true);
    EXPECT_FALSE(tutorial->isLockingGameLoop());
}

}  // namespace
