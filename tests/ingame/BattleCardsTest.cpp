// Cards on the battle screen: dealing, drawing and sorting the hand, the
// fan and the board's places, layering and the tutorial's locked board.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BattleScreenWorld.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

namespace {

using BattleCardsTest = BattleScreenWorld;
using engine::Vec2;

// These three helpers read the live deck at each call, so an index names whichever card stands
// there now; after a sort the same index can mean another card.
DeckManager* deck() { return DeckManager::sharedManager(); }
engine::Array* hand() { return deck()->getDeckArry(CardBelongTo_PlayerHand); }
CardObject* handCard(unsigned int index) { return static_cast<CardObject*>(hand()->objectAtIndex(index)); }

TEST_F(BattleCardsTest, TheUpperRowsFlipFaceUpTogetherAfterASecond)
{
    startBattle();
    // The six cards are remembered once, row by row, so that each later step looks at the same
    // cards. Row 2 is left out because it is the player's to fill.
    std::vector<CardObject*> dealt;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) dealt.push_back(deck()->cardAt(x, y));
    for (CardObject* card : dealt) {
        ASSERT_NE(card->getSprite(), nullptr);
        EXPECT_TRUE(card->getSprite()->isShowingCardBack());
        EXPECT_EQ(card->getSprite()->getParent(), battle->botLayer.get());
        // A card sprite stands one point below where it is put.
        EXPECT_EQ(card->getSprite()->getPosition(), battle->getInterceptCardSlotPos(card->cardBoardPos) - Vec2(0, 1));
    }
    // The checks sit on both sides of the turn: at 1.05 s the backs still show, at 1.15 s the
    // faces do, and at 1.25 s the vertical squash that hides the swap is undone.
    clock.advance(1.05f);
    for (CardObject* card : dealt) EXPECT_TRUE(card->getSprite()->isShowingCardBack()) << "still waiting";
    clock.advance(0.1f);
    for (CardObject* card : dealt) EXPECT_FALSE(card->getSprite()->isShowingCardBack()) << "turned in the squash";
    clock.advance(0.1f);
    for (CardObject* card : dealt) EXPECT_FLOAT_EQ(card->getSprite()->getScaleY(), 1);
}

TEST_F(BattleCardsTest, DrawnCardsArriveATenthApartAndTheHandIsSortedAfterwards)
{
    // Cleared before the battle starts, because the sort sound is counted from the very first
    // draw.
    clearSounds();
    startBattle();
    ASSERT_EQ(hand()->count(), 7u);
    // Read before the clock moves, while every drawn card still waits below the fan.
    const float start = handCard(0)->getSprite()->getPositionY();
    // 100 below its place (and the card sprite's own point lower).
    EXPECT_FLOAT_EQ(start, battle->getCardPosAtPlayerDeck(handCard(0)).y - 101);
    // Card k waits k tenths, then rises to its place in a tenth.
    clock.advance(0.15f);
    // At 0.15 s card 0, which has no wait, has moved up, while card 2 waits until 0.2 s and has
    // not stirred.
    EXPECT_GT(handCard(0)->getSprite()->getPositionY(), start);
    EXPECT_FLOAT_EQ(handCard(2)->getSprite()->getPositionY(), battle->getCardPosAtPlayerDeck(handCard(2)).y - 101);
    EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), 0);
    // The sort comes 7 × 0.1 + 1.0 s after the draw.
    clock.advance(1.5f);
    // The clock stands at 1.65 s, just short of the 1.7 s the sort is due at; the next step takes
    // it to 1.75 s.
    EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), 0);
    clock.advance(0.1f);
    EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), 1);
    // Asks that no card is bigger than its right neighbour, so two cards that compare equal may
    // stand in either order.
    for (unsigned int i = 1; i < hand()->count(); ++i)
        EXPECT_FALSE(deck()->isCardBiggerThan(handCard(i - 1), handCard(i))) << "sorted ascending at " << i;
}

TEST_F(BattleCardsTest, AFullHandDrawsNothingAndSchedulesNoSort)
{
    startBattle();
    // Lets the opening draw and its sort run out. Otherwise their sound and their actions would be
    // mixed up with those of the extra draw.
    runLoop(3);
    clearSounds();
    const unsigned int actions = battle->getNumberOfRunningActions();
    battle->drawCardForPlayer();
    EXPECT_EQ(hand()->count(), static_cast<unsigned int>(game()->getPlayerCardMaxNum()));
    EXPECT_EQ(battle->getNumberOfRunningActions(), actions) << "no sort is scheduled";
    // Longer than the 1.7 s a full draw of seven takes to reach its sort, so a sort scheduled by
    // mistake would be heard by now.
    clock.advance(2.5f);
    EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), 0);
}

TEST_F(BattleCardsTest, ThePileIsRefilledAtExactlyTheHandLimit)
{
    startBattle();
    runLoop(3);
    const int limit = game()->getPlayerCardMaxNum();
    struct Case { int pile; bool refilled; };
    // The order of the cases matters: the first refill empties the discard into the pile, which
    // leaves the second case a pile large enough to be cut down to one above the limit.
    for (const Case& c : {Case{limit, true}, Case{limit + 1, false}}) {
        engine::Array* pile = deck()->getDeckArry(CardBelongTo_Deck);
        engine::Array* discard = deck()->getDeckArry(CardBelongTo_Discard);
        // Moves cards from the end of the pile to the discard until the pile has exactly the size
        // under test, so no card leaves the game.
        while (static_cast<int>(pile->count()) > c.pile) {
            CardObject* card = static_cast<CardObject*>(pile->lastObject());
            deck()->transferCard(card, CardBelongTo_Discard);
        }
        const unsigned int discarded = discard->count();
        // With an empty discard a refill and no refill would look the same, and the checks below
        // would prove nothing.
        ASSERT_GT(discarded, 0u);
        battle->refillCard();
        EXPECT_EQ(discard->count() == 0, c.refilled) << c.pile;
        // A refill adds the whole discard to what the pile still held; it does not replace those
        // cards.
        EXPECT_EQ(static_cast<int>(pile->count()), c.refilled ? c.pile + static_cast<int>(discarded) : c.pile);
    }
}

TEST_F(BattleCardsTest, TheFanStandsOnACurveAboutTheCentre)
{
    // (x, y, rotation) by hand size, left to right.
    struct Place { float x, y, rotation; };
    // The places follow from a card's distance k from the middle, in card steps: x is 160 ± 34k,
    // the rotation 3k degrees, and y fits 37 - 2 × k^1.5. The outer cards of nine have k = 4,
    // which gives x 24 and 296, y 37 - 16 = 21 and 12 degrees. Even hands have no middle card and
    // start at k = 0.5.
    const std::vector<std::vector<Place>> fans = {
        {{160, 37, 0}},
        {{143, 36.29f, -1.5f}, {177, 36.29f, 1.5f}},
        {{126, 35, -3}, {160, 37, 0}, {194, 35, 3}},
        {{109, 33.33f, -4.5f}, {143, 36.29f, -1.5f}, {177, 36.29f, 1.5f}, {211, 33.33f, 4.5f}},
        {{92, 31.34f, -6}, {126, 35, -3}, {160, 37, 0}, {194, 35, 3}, {228, 31.34f, 6}},
        {{75, 29.09f, -7.5f}, {109, 33.33f, -4.5f}, {143, 36.29f, -1.5f}, {177, 36.29f, 1.5f}, {211, 33.33f, 4.5f},
         {245, 29.09f, 7.5f}},
        {{58, 26.61f, -9}, {92, 31.34f, -6}, {126, 35, -3}, {160, 37, 0}, {194, 35, 3}, {228, 31.34f, 6},
         {262, 26.61f, 9}},
        {{41, 23.9f, -10.5f}, {75, 29.09f, -7.5f}, {109, 33.33f, -4.5f}, {143, 36.29f, -1.5f}, {177, 36.29f, 1.5f},
         {211, 33.33f, 4.5f}, {245, 29.09f, 7.5f}, {279, 23.9f, 10.5f}},
        {{24, 21, -12}, {58, 26.61f, -9}, {92, 31.34f, -6}, {126, 35, -3}, {160, 37, 0}, {194, 35, 3},
         {228, 31.34f, 6}, {262, 26.61f, 9}, {296, 21, 12}},
    };
    // The battle is read in but not started, so no dealt or drawn cards join the hands built
    // below.
    battle = readBattleLayer(scene);
    for (const std::vector<Place>& fan : fans) {
        // Emptied for each size, since the place of a card depends on how many cards the hand
        // holds.
        deck()->cleanDeck();
        for (size_t i = 0; i < fan.size(); ++i) giveHandCard(CardNum_2, CardSuit_Club);
        for (size_t i = 0; i < fan.size(); ++i) {
            const Vec2 at = battle->getCardPosAtPlayerDeck(handCard(static_cast<unsigned int>(i)));
            EXPECT_NEAR(at.x, fan[i].x, 0.01) << fan.size() << " cards, card " << i;
            EXPECT_NEAR(at.y, fan[i].y, 0.01) << fan.size() << " cards, card " << i;
            EXPECT_FLOAT_EQ(battle->getCardRotAtPlayerDeck(handCard(static_cast<unsigned int>(i))), fan[i].rotation);
        }
    }
}

TEST_F(BattleCardsTest, BoardCellsSlotsAndFreeCellsByPosition)
{
    battle = readBattleLayer(scene);
    // Slots are numbered from 1, row by row: slot = y × 3 + x + 1. Slot 8 is therefore cell (1,
    // 2), slot 7 is (0, 2) and slot 5 is (1, 1).
    engine::Sprite* middle = battle->getCardSlotSprite(8);
    ASSERT_NE(middle, nullptr);
    const engine::Size size = middle->getContentSize();
    struct Case { const char* what; Vec2 point; Vec2 cell; };
    // The first point lies one inside the slot's right edge and the last one two above its top
    // edge, so the bounds of the slot are tested and not just its centre. A point on an upper slot
    // finds no cell, as cards are not put down there.
    const Case cases[] = {
        {"inside bottom-middle", middle->getPosition() + Vec2(size.width / 2 - 1, 0), Vec2(1, 2)},
        {"on bottom-left", battle->getCardSlotSprite(7)->getPosition(), Vec2(0, 2)},
        {"on an upper slot", battle->getCardSlotSprite(5)->getPosition(), NullBoardPoint},
        {"between rows", middle->getPosition() + Vec2(0, size.height / 2 + 2), NullBoardPoint},
    };
    for (const Case& c : cases) EXPECT_EQ(battle->getCardBoardPos(c.point), c.cell) << c.what;

    EXPECT_EQ(battle->getInterceptCardSlotPos(NullBoardPoint), Vec2());
    EXPECT_EQ(battle->getInterceptCardSlotPos(Vec2(1, 1)), battle->getCardSlotSprite(5)->getPosition());
    // Column 3 is off the board and gets the same zero point as the null cell, so a caller cannot
    // tell the two apart by the answer.
    EXPECT_EQ(battle->getInterceptCardSlotPos(Vec2(3, 1)), Vec2());

    CardObject* left = giveHandCard(CardNum_2, CardSuit_Club);
    CardObject* right = giveHandCard(CardNum_3, CardSuit_Club);
    // Both cards are in the hand without a cell, so they occupy nothing and the search begins at
    // the left.
    EXPECT_EQ(battle->getAvailableCardBoardPos(), Vec2(0, 2));
    // With left and right taken the middle is the one gap, which shows that the search looks at
    // the cells and not at the number of placed cards.
    left->cardBoardPos = Vec2(0, 2);
    right->cardBoardPos = Vec2(2, 2);
    EXPECT_EQ(battle->getAvailableCardBoardPos(), Vec2(1, 2));
    giveHandCard(CardNum_4, CardSuit_Club)->cardBoardPos = Vec2(1, 2);
    EXPECT_EQ(battle->getAvailableCardBoardPos(), NullBoardPoint);
}

TEST_F(BattleCardsTest, AvatarPointsAddTheirHoldersAndTheUpperLayer)
{
    startBattle();
    // The layer and the holder get different offsets that are not zero, so leaving either out of
    // the sum, or adding it twice, changes the result.
    battle->topLayer->setPosition(Vec2(3, 4));
    battle->playerAvatarSpriteNode->setPosition(Vec2(10, 20));
    const Vec2 hero = battle->playerAvatarSprite->getPosition() + Vec2(10, 20) + Vec2(3, 4);
    EXPECT_EQ(battle->getAvatarRealPos(this->hero), hero);
    EXPECT_EQ(battle->getAvatarAbsorbPos(this->hero), hero + battle->playerAvatarSprite->getAbsorbPos());
    const Vec2 devilAt = battle->devilAvatarSprite->getPosition() + battle->devilAvatarSpriteNode->getPosition() + Vec2(3, 4);
    EXPECT_EQ(battle->getAvatarRealPos(devil), devilAt);
    EXPECT_EQ(battle->getAvatarAbsorbPos(devil), devilAt + battle->devilAvatarSprite->getAbsorbPos());
    // Without a character there is no avatar or holder to add, and what remains is the upper
    // layer's own offset.
    EXPECT_EQ(battle->getAvatarRealPos(nullptr), Vec2(3, 4));
}

TEST_F(BattleCardsTest, PlacedHandCardsLieBelowTheFan)
{
    startBattle();
    runLoop(3);
    CardObject* placed = place(3, 1);
    battle->reorderPlayerHandCard(0);
    const auto& order = battle->botLayer->getChildren();
    // The position among the children stands for the drawing order: a lower index is drawn earlier
    // and so lies underneath.
    auto indexOf = [&order](engine::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    for (unsigned int i = 0; i < hand()->count(); ++i) {
        // The placed card keeps its entry in the hand, so it has to be skipped here and again as a
        // left neighbour below; the overlap rule concerns the cards still in the fan.
        if (handCard(i) == placed) continue;
        EXPECT_LT(indexOf(placed->getSprite()), indexOf(handCard(i)->getSprite())) << i;
        if (i > 0 && handCard(i - 1) != placed) {
            EXPECT_LT(indexOf(handCard(i - 1)->getSprite()), indexOf(handCard(i)->getSprite())) << "the fan overlaps left to right";
        }
    }
}

TEST_F(BattleCardsTest, TheCheckLineGreysTheRestOfTheBoard)
{
    startBattle();
    runLoop(3);
    // The column being checked keeps the given 255, and cards off the line drop to 125.
    battle->setBattleBoardCardColorForCheckLine(CheckLine_LeftColumn, 255);
    EXPECT_EQ(deck()->cardAt(0, 0)->getSprite()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(deck()->cardAt(1, 0)->getSprite()->getColor(), engine::Color3B(125, 125, 125));
    battle->setAllPlayerDeckCardColor(125);
    EXPECT_EQ(handCard(0)->getSprite()->getColor(), engine::Color3B(125, 125, 125));
}

TEST_F(BattleCardsTest, TutorialBattlesLockTheUpperCellsInsteadOfDealing)
{
    struct Case { int checkpoint; bool locked; };
    for (const Case& c : {Case{3, true}, Case{20, true}, Case{52, false}}) {
        // Set before the battle is left and started anew, because the locking is decided while a
        // battle starts.
        game()->getGameData()->tutorialStartState = c.checkpoint;
        leaveBattle();
        startBattle();
        // Cells count from 0 here, row by row: cell 4 is column 4 % 3 = 1 and row 4 / 3 = 1. A
        // locked cell holds a null card where a dealt one would be.
        for (int cell = 0; cell < 6; ++cell) {
            EXPECT_EQ(deck()->isCardLocked(cell), c.locked) << c.checkpoint << " cell " << cell;
            EXPECT_EQ(deck()->cardAt(cell % 3, cell / 3)->isNullCard(), c.locked) << c.checkpoint;
        }
        if (!c.locked) continue;
        // Lock sprites carry their cell number as tag, so tag 4 is the lock on the middle cell
        // that the count below asks about.
        auto* lock = dynamic_cast<CardLockSprite*>(battle->cardLockLayer->getChildByTag(4));
        EXPECT_TRUE(lock->isVisible());
        EXPECT_FALSE(lock->roundsLabel->isVisible()) << "a lock for good shows no number";
        EXPECT_EQ(deck()->getCardLockCount(4), 999);
        clock.advance(0.5f);
        EXPECT_EQ(lock->lockState, CardLockSprite::LockState_Locked);
        EXPECT_NE(lock->lockPicture, nullptr) << "the frames start after 0.4 s";
    }
}

}  // namespace
