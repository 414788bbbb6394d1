// The line-hand table against the rule it is built from: every ordered triple
// of card faces, and every board the battle benchmarks score.
#include "BattleFixture.h"
#include "BenchmarkDecks.h"

#include <array>
#include <sstream>
#include <vector>

#include "Core/GameConstants.h"
#include "Deck/LineHandTable.h"
#include "Deck/PokerHandRule.h"
#include "base/Random.h"

namespace {

// A card of every face the table covers, a card turned blank, and one face
// the table leaves to the rule.
engine::Array* everyFace()
{
    // Other tests rely on this order: the 52 numbered cards come first, four suits to a number,
    // and the card without a key comes last.
    engine::Array* cards = engine::Array::create();
    for (int num = CardNum_A; num <= CardNum_K; ++num)
        for (int suit = CardSuit_Club; suit <= CardSuit_Spade; ++suit)
            cards->addObject(CardObject::normalCard(static_cast<CardNum>(num), static_cast<CardSuit>(suit)));
    cards->addObject(CardObject::jokerCard());
    cards->addObject(CardObject::potionCard());
    cards->addObject(CardObject::blankCard());
    CardObject* turnedBlank = CardObject::normalCard(CardNum_7, CardSuit_Heart);
    turnedBlank->specialCardType = SpecialCardType_Blank;
    cards->addObject(turnedBlank);
    cards->addObject(CardObject::normalCard(CardNum_9, CardSuit_None));
    return cards;
}

CardObject* cardAt(engine::Array* cards, unsigned int index)
{
    return static_cast<CardObject*>(cards->objectAtIndex(index));
}

int keyOf(const CardObject* card)
{
    return LineHandTable::keyOf(PokerHandRule::faceOf(card));
}

TEST_F(BattleFixture, LineHandTableAgreesWithTheRuleOnEveryOrderedTriple)
{
    engine::Array* cards = everyFace();
    const unsigned int n = cards->count();
    // Each card but the last must have a key. The 9 without a suit must not, so lines holding it
    // test the fallback to the rule.
    for (unsigned int i = 0; i + 1 < n; ++i) EXPECT_NE(keyOf(cardAt(cards, i)), LineHandTable::kNoKey) << i;
    EXPECT_EQ(keyOf(cardAt(cards, n - 1)), LineHandTable::kNoKey);

    CardObject* first = cardAt(cards, 0);
    // The array starts full so that the loops can overwrite slots 0 to 2 instead of building a new
    // array for each of the 57 * 57 * 57 = 185193 triples. The nullptr ends the argument list.
    engine::Array* line = engine::Array::createWithObjects(first, first, first, nullptr);
    int mismatches = 0;
    for (unsigned int i = 0; i < n; ++i) {
        for (unsigned int j = 0; j < n; ++j) {
            for (unsigned int k = 0; k < n; ++k) {
                CardObject* a = cardAt(cards, i);
                CardObject* b = cardAt(cards, j);
                CardObject* c = cardAt(cards, k);
                const PokerHand rule = PokerHandRule::handOfCards(a, b, c);
                // The deck's own check sorts the array it is given and answers from the table.
                line->setObject(a, 0);
                // All three slots are written again on each pass, since the check before may have
                // left them in another order.
                line->setObject(b, 1);
                line->setObject(c, 2);
                const PokerHand table = LineHandTable::handOfCards(a, b, c);
                const PokerHand deckCheck = deck()->checkPokerHandForCardLineArray(line);
                if (table == rule && deckCheck == rule) continue;
                // Only the first ten mismatches are printed but all are counted, so a broken table
                // does not flood the output.
                if (++mismatches <= 10)
                    ADD_FAILURE() << "cards " << i << " " << j << " " << k << ": rule " << rule << ", table " << table
                                  << ", deck " << deckCheck;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(BattleFixture, TheKeyReadFromACardIsTheKeyOfItsFace)
{
    engine::Array* cards = everyFace();
    // These cards have fields that contradict each other or are missing: a joker with a number, a
    // potion with a suit, a blank joker, a suit without a number, and neither of the two. A key
    // read straight from the card must still match the one that goes through faceOf().
    CardObject* numberedJoker = CardObject::jokerCard();
    numberedJoker->cardNum = CardNum_5;
    CardObject* suitedPotion = CardObject::potionCard();
    suitedPotion->cardSuit = CardSuit_Heart;
    CardObject* blankJoker = CardObject::jokerCard();
    blankJoker->specialCardType = SpecialCardType_Blank;
    CardObject* suitOnly = CardObject::normalCard(CardNum_None, CardSuit_Club);
    CardObject* faceless = CardObject::normalCard(CardNum_None, CardSuit_None);
    for (CardObject* odd : {numberedJoker, suitedPotion, blankJoker, suitOnly, faceless}) cards->addObject(odd);
    for (unsigned int i = 0; i < cards->count(); ++i)
        EXPECT_EQ(LineHandTable::keyOfCard(cardAt(cards, i)), keyOf(cardAt(cards, i))) << i;
}

// The combo score the rule gives nine cells (top row first); in the battle
// state a lock on a card's own cell voids its lines.
int ruleComboScore(DeckManager* deck, const std::array<CardObject*, 9>& cells, bool locksCount)
{
    int score = 0;
    for (int line = 0; line < 6; ++line) {
        bool locked = false;
        for (int k = 0; k < 3; ++k) {
            // A card that is not on the board, such as a hand card tried in the bottom row, has
            // index -1 and must not reach getCardLockCount(). One locked card is enough to void
            // its line.
            const int cell = cells[DeckManager::lineCell(line, k)]->getCardBoardIndex();
            locked = locked || (locksCount && cell >= 0 && deck->getCardLockCount(cell) > 0);
        }
        const PokerHand hand = PokerHandRule::handOfCards(cells[DeckManager::lineCell(line, 0)],
                                                          cells[DeckManager::lineCell(line, 1)],
                                                          cells[DeckManager::lineCell(line, 2)]);
        if (!locked) score += PokerHandPercents[hand];
    }
    return score;
}

CC2DArray* boardOf(const std::array<CardObject*, 9>& cells)
{
    CC2DArray* board = CC2DArray::create2DArray(3, 3);
    // Cells are laid row by row, so i = 5 becomes column 2, row 1.
    for (int i = 0; i < 9; ++i) board->replaceObjectAtCoor(i % 3, i / 3, cells[i], true);
    return board;
}

std::string describe(const std::array<CardObject*, 9>& cells)
{
    std::ostringstream text;
    for (CardObject* card : cells) text << (card->isNullCard() ? "__" : card->getCardString()) << " ";
    return text.str();
}

// The best-play benchmark's board: every play of its hand scores as the rule
// says, and the search answers the tie the random draw picks among the plays
// the rule scores best, in the search's own order of plays.
void checkBenchmarkPlays(DeckManager* deck, bool locksCount)
{
    std::array<CardObject*, 9> cells{};
    for (int i = 0; i < 6; ++i) cells[i] = deck->cardAt(i % 3, i / 3);
    engine::Array* hand = deck->playerHandArray;
    const unsigned int n = hand->count();
    // The permutations must stand in the order in which the search tries them: a tie is settled by
    // position in the list of best plays, so moving a row here would change the expected play.
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // Starting below zero lets a play that scores 0 enter the list when nothing scores better.
    int bestScore = -1;
    std::vector<std::array<CardObject*, 3>> best;
    for (unsigned int i = 0; i < n; ++i)
        for (unsigned int j = i + 1; j < n; ++j)
            for (unsigned int k = j + 1; k < n; ++k) {
                CardObject* combo[3] = {cardAt(hand, i), cardAt(hand, j), cardAt(hand, k)};
                for (const auto& order : kOrders) {
                    for (int x = 0; x < 3; ++x) cells[6 + x] = combo[order[x]];
                    const int score = ruleComboScore(deck, cells, locksCount);
                    ASSERT_EQ(deck->getComboScoreFromBoardArray(boardOf(cells)), score) << describe(cells);
                    // A higher score empties the list and an equal one adds to it, so scores of
                    // 20, 30 and 30 leave the two plays with 30.
                    if (score > bestScore) best.clear();
                    if (score >= bestScore) {
                        bestScore = score;
                        best.push_back({cells[6], cells[7], cells[8]});
                    }
                }
            }
    for (uint32_t draw : {0u, 1u, 7919u}) {
        engine::Random::script({draw});
        engine::Array* play = deck->getBestPokerHand();
        ASSERT_NE(play, nullptr);
        // The draw is reduced by the number of tied plays: with six ties, 7919 % 6 = 5 picks the
        // last. The cards are compared by pointer, so equal faces would still be told apart.
        const auto& expected = best[draw % best.size()];
        for (int x = 0; x < 3; ++x) EXPECT_EQ(play->objectAtIndex(x), expected[x]) << "draw " << draw << " cell " << x;
    }
}

TEST_F(BattleFixture, LineHandTableScoresTheBestPlayBenchmarkBoardsAsTheRule)
{
    DeckManager::debugPrints = false;
    for (int i = 0; i < 6; ++i) {
        CardObject* card = CardObject::normalCard(kBenchmarkBoard[i].num, kBenchmarkBoard[i].suit);
        // transferCard() is not told a cell, so the position has to be on the card before the
        // call.
        card->cardBoardPos = engine::Vec2(static_cast<float>(i % 3), static_cast<float>(i / 3));
        deck()->transferCard(card, CardBelongTo_Board);
    }
    for (int i = 0; i < kBenchmarkHandMax; ++i) {
        const BenchmarkCard card = benchmarkHandCard(i);
        deck()->transferCard(CardObject::normalCard(card.num, card.suit), CardBelongTo_PlayerHand);
    }
    checkBenchmarkPlays(deck(), false);
    // In a battle, a lock on the centre voids the middle column and both diagonals.
    enterBattleState(true);
    deck()->setCardLocked(4, 2);
    checkBenchmarkPlays(deck(), true);
}

TEST_F(BattleFixture, LineHandTableScoresRandomBoardsAsTheRule)
{
    DeckManager::debugPrints = false;
    engine::Array* faces = everyFace();  // the 52 cards first, number * 4 + suit
    // The fixed seed deals the same boards on each run, so a failure can be repeated.
    engine::Random::seed(kExchangeSeed);
    for (int board = 0; board < 2000; ++board) {
        std::array<CardObject*, 9> cells{};
        for (CardObject*& cell : cells) {
            if (board % 2 == 0) {
                // Dealt as the battle-exchange benchmark deals: a number, then a suit.
                const unsigned int num = engine::arc4random() % 13;
                // The number is drawn in its own statement because C++ does not fix which of two
                // calls in a sum runs first. Number 12 and suit 3 give index 51, the last numbered
                // card.
                cell = cardAt(faces, num * 4 + engine::arc4random() % 4);
            } else {
                // Odd boards draw from all 57 faces, including the joker, the filler and the card
                // without a key, and one card object may fill several cells.
                cell = cardAt(faces, engine::arc4random() % faces->count());
            }
        }
        ASSERT_EQ(deck()->getComboScoreFromBoardArray(boardOf(cells)), ruleComboScore(deck(), cells, false))
            << describe(cells);
    }
}

}  // namespace
