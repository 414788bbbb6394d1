/*
 * Exercises the battle deck through the fixture's deck(): single cards, the 3x3 board, the draw
 * pile, the hand, the discards, the lock counters and the scripted tutorial order. A pile is an
 * array whose last element is the top, so makeCards({"2♣", "3♣"}) puts 3♣ on top, and dealing
 * takes from that end. A cell that a card leaves gets a filler, shown as "__", instead of a null.
 * Random numbers are scripted just before the call that uses them, and a card trick set on the
 * shared GameManager is cleared again at the end of its test.
 */
#include "BattleFixture.h"

#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Deck/CC2DArray.h"
#include "base/String.h"
#include "Deck/CardSprite.h"
#include "base/Log.h"
#include "base/Assert.h"

namespace {

TEST_F(BattleFixture, BoardArrayHoldsPlaceholdersAndChecksBounds)
{
    CC2DArray* board = CC2DArray::create2DArray(3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_NE(board->objectAtCoor(x, y), nullptr);
    CardObject* topRight = makeCard("A♠");
    CardObject* bottomLeft = makeCard("2♣");
    board->replaceObjectAtCoor(2, 0, topRight, true);
    board->replaceObjectAtCoor(0, 2, bottomLeft, true);
    // The corners swapped here hold placeholders and the second swap undoes the first, so the
    // cards in the other two corners must come through untouched.
    board->swapObject(0, 0, 2, 2);
    board->swapObject(0, 0, 2, 2);
    EXPECT_EQ(board->objectAtCoor(2, 0), topRight);
    EXPECT_EQ(board->objectAtCoor(0, 2), bottomLeft);
    board->removeAllObjects();
    EXPECT_NE(board->objectAtCoor(2, 0), topRight);
    EXPECT_NE(board->objectAtCoor(2, 0), nullptr);

    CC2DArray* truncated = CC2DArray::create2DArray(engine::Vec2(3.7f, 2.2f));
    EXPECT_EQ(truncated->columnCount, 3);
    EXPECT_EQ(truncated->rowCount, 2);

    // A coordinate off the board is an ordinary failure: a write answers false and logs, a read
    // answers nullptr. Columns and rows run from 0 to 2, so x = 3 and y = -1 lie just past either
    // end.
    engine::LogCapture capture;
    EXPECT_FALSE(board->replaceObjectAtCoor(3, 0, topRight, true));
    EXPECT_FALSE(board->replaceObjectAtCoor(0, -1, topRight, true));
    EXPECT_EQ(board->objectAtCoor(5, 5), nullptr);
    EXPECT_TRUE(capture.containsSubstring("Classes/Deck/CC2DArray function:replaceObjectAtCoor line:"));
}

TEST_F(BattleFixture, CardTextsAndBoardIndex)
{
    EXPECT_EQ(makeCard("10♥")->getCardString(), "10♥");
    EXPECT_EQ(makeCard("A♠")->getCardString(), "A♠");
    EXPECT_EQ(makeCard("Jo")->getCardString(), "Jo");
    // blankCard() makes the filler of an empty cell, which isNullCard() recognises. isBlankCard()
    // is for a real card turned blank by a special effect, so one check cannot stand in for the
    // other. A filler has no sprite, even after initSprite().
    CardObject* filler = CardObject::blankCard();
    EXPECT_TRUE(filler->isNullCard());
    EXPECT_FALSE(filler->isBlankCard());
    EXPECT_EQ(filler->getSprite(), nullptr);
    filler->initSprite();
    EXPECT_EQ(filler->getSprite(), nullptr);
    engine::LogCapture capture;
    filler->printCard();
    EXPECT_TRUE(capture.contains("NULL/BLANK CARD"));

    CardObject* card = makeCard("5♦");
    // The index counts row by row, y * 3 + x, so column 2, row 1 gives 1 * 3 + 2 = 5.
    card->cardBoardPos = engine::Vec2(2, 1);
    EXPECT_EQ(card->getCardBoardIndex(), 5);
    card->resetCardBoardPos();
    EXPECT_EQ(card->getCardBoardIndex(), -1);
    EXPECT_FALSE(card->isCardInCardBoard());
}

TEST_F(BattleFixture, ResetTransformRestoresTheFaceAndKeepsTheDevil)
{
    CardObject* card = makeCard("5♦");
    card->isSpecialPending = true;
    card->resetTransformCard();  // not transformed: nothing changes
    EXPECT_TRUE(card->isSpecialPending);

    card->devilID = 7;
    card->selectedPos = 2;
    // A joker carries no number, so the K passed here is dropped. The old face has to be kept
    // aside for the reset, while devilID is not part of the face and survives both steps.
    deck()->transformCard(card, CardType_Joker, CardNum_K, CardSuit_Spade, true);
    EXPECT_TRUE(card->isJokerCard());
    EXPECT_EQ(card->cardNum, CardNum_None);
    card->resetTransformCard();
    EXPECT_EQ(card->getCardString(), "5♦");
    EXPECT_TRUE(card->isDevilCard());
    EXPECT_FALSE(card->isSpecialPending);
    EXPECT_EQ(card->preCardType, CardType_None);
}

TEST_F(BattleFixture, SpecialBlankStateHidesTheFaceUntilReset)
{
    CardObject* card = makeCard("9♣");
    deck()->transformSpecialCard(card, SpecialCardType_Blank, 3);
    EXPECT_TRUE(card->isBlankCard());
    EXPECT_EQ(card->cardNum, CardNum_None);
    EXPECT_FALSE(card->getSprite()->isNumberShown());
    card->resetSpecialCard(true);
    EXPECT_EQ(card->getCardString(), "9♣");
    EXPECT_FALSE(card->isContainSpecialEffect());
    EXPECT_TRUE(card->getSprite()->isNumberShown());
    EXPECT_EQ(card->getSprite()->getSpecialEffect(), SpecialCardType_None);
}

TEST_F(BattleFixture, DeckHasFiftyThreeCardsWithTheJokerOnTop)
{
    // The new pile is not shuffled: indices 0 to 51 run from A♣ to K♠, and the joker sits at index
    // 52, the top.
    deck()->createDeck();
    engine::Array* pile = deck()->deckArray;
    ASSERT_EQ(pile->count(), 53u);
    EXPECT_EQ(static_cast<CardObject*>(pile->objectAtIndex(52))->getCardString(), "Jo");
    EXPECT_EQ(static_cast<CardObject*>(pile->objectAtIndex(51))->getCardString(), "K♠");
    EXPECT_EQ(static_cast<CardObject*>(pile->objectAtIndex(0))->getCardString(), "A♣");
}

TEST_F(BattleFixture, ScriptedTutorialBattlesHaveNoJoker)
{
    for (int checkpoint : {3, 20, 52}) {
        deck()->cleanDeck();
        // The checkpoint has to be set before createDeck(), because the joker is left out while
        // the deck is being built.
        setTutorialCheckpoint(checkpoint);
        deck()->createDeck();
        EXPECT_EQ(deck()->deckArray->count(), 52u) << checkpoint;
    }
}

TEST_F(BattleFixture, SortOrderRunsTwoToAceThenJoker)
{
    engine::Array* cards = makeCards({"K♠", "A♣", "2♦", "Jo", "2♣"});
    // Number decides first and suit only breaks ties, so 2♣ comes before 2♦. The ace ranks above
    // the king here, although a new deck starts with it.
    deck()->sortCard(cards);
    EXPECT_EQ(cardsText(cards), "2♣ 2♦ K♠ A♣ Jo");
}

TEST_F(BattleFixture, ShuffleExchangesEveryPositionWithARandomOne)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣", "4♣"}));
    // i=0 <-> 2, i=1 <-> 1, i=2 <-> 0
    scriptRandom({2, 1, 0});
    // The draw for a position may point anywhere in the pile, also back to a position already
    // visited, as the 0 at i = 2 does. In this script the last exchange undoes the first, so the
    // order comes out unchanged.
    deck()->shuffleCardForDeck(deck()->deckArray);
    EXPECT_EQ(cardsText(deck()->deckArray), "2♣ 3♣ 4♣");
    scriptRandom({1, 2, 2});  // 0<->1: 3 2 4; 1<->2: 3 4 2; 2<->2
    deck()->shuffleCardForDeck(deck()->deckArray);
    EXPECT_EQ(cardsText(deck()->deckArray), "3♣ 4♣ 2♣");
}

TEST_F(BattleFixture, DealPutsTheTopSixOnTheUpperRows)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣", "4♣", "5♣", "6♣", "7♣", "8♣"}));
    // Cards come off the end of the pile and fill row 0 from left to right, then row 1: 8♣ lands
    // at (0, 0), 5♣ at (0, 1) and 3♣ at (2, 1). Only 2♣ stays in the pile.
    engine::Array* dealt = deck()->draw6CardForCardBoard();
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(cardsText(dealt), "8♣ 7♣ 6♣ 5♣ 4♣ 3♣");
    EXPECT_EQ(cellText(0, 0), "8♣");
    EXPECT_EQ(cellText(2, 1), "3♣");
    EXPECT_EQ(cellText(0, 2), "__");
    EXPECT_EQ(deck()->deckArray->count(), 1u);
    EXPECT_EQ(static_cast<CardObject*>(dealt->objectAtIndex(0))->belongTo, CardBelongTo_Board);
}

TEST_F(BattleFixture, DealStopsOnAnEmptyPile)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣"}));
    // A null answer does not mean that nothing happened: the cards dealt before the pile ran out
    // stay on the board.
    EXPECT_EQ(deck()->draw6CardForCardBoard(), nullptr);
    EXPECT_EQ(cellText(0, 0), "3♣");
    EXPECT_EQ(cellText(1, 0), "2♣");
}

TEST_F(BattleFixture, PotionOnASmallPileIsRefusedNotMisplaced)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣"}));
    deck()->deckArray->addObject(CardObject::potionCard());
    engine::LogCapture capture;
    EXPECT_EQ(deck()->draw6CardForCardBoard(), nullptr);
    EXPECT_EQ(deck()->deckArray->count(), 3u);
    EXPECT_TRUE(capture.containsSubstring("no place for the potion"));
}

TEST_F(BattleFixture, DrawingStopsAtTheHandLimit)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣", "4♣", "5♣", "6♣", "7♣", "8♣", "9♣", "10♣"}));
    engine::Array* drawn = deck()->drawCardForPlayer(GameManager::sharedManager()->getPlayer(), 9);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count(), 7u);
    EXPECT_EQ(deck()->playerHandArray->count(), 7u);
    EXPECT_EQ(deck()->drawCardForPlayer(nullptr, 1), nullptr);  // only the player has a hand
}

TEST_F(BattleFixture, PushMovesEveryCardUpAndDiscardsTheTopRow)
{
    layBoard({"2♣", "3♣", "4♣",
              "5♣", "__", "7♣",
              "8♣", "9♣", "10♣"});
    CardObject* devil = deck()->cardAt(1, 0);
    devil->devilID = 4;
    // The top row has to leave before the next row moves into it, or its cards would be lost. The
    // gap at (1, 1) moves up too and turns up at (1, 0). A devil ID sends a card to the separate
    // devil discards.
    deck()->pushCard();
    EXPECT_EQ(cellText(0, 0), "5♣");
    EXPECT_EQ(cellText(1, 0), "__");
    EXPECT_EQ(cellText(0, 1), "8♣");
    EXPECT_EQ(cellText(1, 1), "9♣");
    for (int x = 0; x < 3; ++x) EXPECT_EQ(cellText(x, 2), "__");
    EXPECT_EQ(deck()->cardAt(0, 1)->cardBoardPos, engine::Vec2(0, 1));
    EXPECT_EQ(cardsText(deck()->discardArray), "2♣ 4♣");
    EXPECT_EQ(cardsText(deck()->devilCardDiscardArray), "3♣");
    EXPECT_EQ(devil->devilID, 4);
}

TEST_F(BattleFixture, TransferFromTheBoardLeavesABlankCell)
{
    layBoard({"2♣", "__", "__", "__", "__", "__", "__", "__", "__"});
    CardObject* card = deck()->cardAt(0, 0);
    deck()->transferCard(card, CardBelongTo_PlayerHand);
    EXPECT_EQ(cellText(0, 0), "__");
    EXPECT_FALSE(card->isCardInCardBoard());
    EXPECT_EQ(deck()->playerHandArray->lastObject(), card);
    EXPECT_EQ(card->belongTo, CardBelongTo_PlayerHand);
}

TEST_F(BattleFixture, RefillPutsTheShuffledDiscardsAboveThePile)
{
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣", "4♣"}));
    // Twenty equal cards hide the effect of the shuffle, so no random numbers need scripting, and
    // any of them among the lowest three would show at once.
    for (int i = 0; i < 20; ++i) deck()->transferCard(makeCard("K♦"), CardBelongTo_Discard);
    deck()->refillCard();
    ASSERT_EQ(deck()->deckArray->count(), 23u);
    engine::Array* bottom = engine::Array::create();
    for (unsigned i = 0; i < 3; ++i) bottom->addObject(deck()->deckArray->objectAtIndex(i));
    EXPECT_EQ(cardsText(bottom), "2♣ 3♣ 4♣");
    EXPECT_EQ(deck()->discardArray->count(), 0u);
}

TEST_F(BattleFixture, LockCountersCountDownOnlyInTheUpperRows)
{
    // Cells 0 to 5 are the upper two rows. One update takes 1 to 0, which unlocks the cell, and 5
    // to 4, while 99 and 999 do not count down and hold until the reset.
    deck()->setCardLocked(0, 1);
    deck()->setCardLocked(1, 99);
    deck()->setCardLocked(2, 999);
    deck()->setCardLocked(3, 5);
    deck()->setCardLocked(7, 5);  // bottom row: never counted down
    deck()->updateCardLock();
    EXPECT_FALSE(deck()->isCardLocked(0));
    EXPECT_EQ(deck()->getCardLockCount(1), 99);
    EXPECT_EQ(deck()->getCardLockCount(2), 999);
    EXPECT_EQ(deck()->getCardLockCount(3), 4);
    EXPECT_EQ(deck()->getCardLockCount(7), 5);
    EXPECT_FALSE(deck()->isAllCardUnlocked());
    deck()->resetCardLock();
    EXPECT_TRUE(deck()->isAllCardUnlocked());
    engine::LogCapture capture;
    deck()->setCardLocked(9, 1);  // no such cell: refused
    EXPECT_TRUE(capture.containsSubstring("no cell 9"));
}

engine::Dictionary* trickData(std::initializer_list<const char*> entries)
{
    engine::Array* trick = engine::Array::create();
    for (const char* entry : entries) trick->addObject(engine::String::create(entry));
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(trick, "tutorialCardTrick1");
    return data;
}

TEST_F(BattleFixture, CardTrickPutsTheScriptedCardsOnTopInOrder)
{
    GameManager* gm = GameManager::sharedManager();
    gm->setCardTrickDict(trickData({"JOKER", "7♣", "K♠", "A♦"}));
    gm->_curLevel = 1;
    setTutorialCheckpoint(4);
    deck()->createDeck();
    // The trick rearranges cards that are already in the pile, so the deck must exist first, and
    // the script, the level and an unfinished tutorial must all be set. The script writes the
    // joker as "JOKER", while the card itself shows "Jo".
    deck()->setCardTrick();
    engine::Array* pile = deck()->deckArray;
    ASSERT_EQ(pile->count(), 53u);
    engine::Array* top = engine::Array::create();
    for (unsigned i = 0; i < 4; ++i) top->addObject(pile->objectAtIndex(52 - i));
    EXPECT_EQ(cardsText(top), "Jo 7♣ K♠ A♦");
    deck()->draw6CardForCardBoard();
    EXPECT_EQ(cellText(0, 0), "Jo");
    EXPECT_EQ(cellText(1, 0), "7♣");
    gm->setCardTrickDict(nullptr);
}

TEST_F(BattleFixture, CardTrickOutsideTheTutorialOrWithoutDataKeepsTheOrder)
{
    GameManager* gm = GameManager::sharedManager();
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣"}));
    gm->setCardTrickDict(trickData({"3♣", "2♣"}));
    gm->_curLevel = 1;
    deck()->setCardTrick();  // finished tutorial
    EXPECT_EQ(cardsText(deck()->deckArray), "2♣ 3♣");
    setTutorialCheckpoint(4);
    gm->_curLevel = 2;  // no trick for level 2
    deck()->setCardTrick();
    EXPECT_EQ(cardsText(deck()->deckArray), "2♣ 3♣");
    gm->setCardTrickDict(nullptr);
}

TEST_F(BattleFixture, CardTrickLongerThanThePileStopsAtItsEnd)
{
    GameManager* gm = GameManager::sharedManager();
    deck()->deckArray->addObjectsFromArray(makeCards({"2♣", "3♣"}));
    gm->setCardTrickDict(trickData({"2♣", "3♣", "4♣"}));
    gm->_curLevel = 1;
    setTutorialCheckpoint(4);
    engine::LogCapture capture;
    // The first entry goes to index 1, the top, and the second to index 0. The third would need
    // index -1, so it is logged and left out.
    deck()->setCardTrick();
    EXPECT_EQ(cardsText(deck()->deckArray), "3♣ 2♣");
    EXPECT_TRUE(capture.containsSubstring("beyond the pile"));
    gm->setCardTrickDict(nullptr);
}
}  // namespace
