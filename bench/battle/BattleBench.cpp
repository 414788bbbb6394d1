// The rule core's hot paths: the hand of one line, scoring the six check
// lines of a board, the best-play search over a hand, and building, shuffling
// and dealing a deck. The floors beside them answer the same questions from
// card keys read beforehand, one table load a line; each first checks that it
// gives the same answers.
#include <benchmark/benchmark.h>

#include "BenchmarkDecks.h"
#include "SampleAssets.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "Deck/LineHandTable.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"

#include <array>
#include <vector>

namespace {

void layFullBoard(DeckManager* deck)
{
    deck->cleanDeck();
    for (int i = 0; i < 9; ++i) {
        CardObject* card = CardObject::normalCard(kBenchmarkBoard[i].num, kBenchmarkBoard[i].suit);
        card->cardBoardPos = engine::Vec2(static_cast<float>(i % 3), static_cast<float>(i / 3));
        deck->transferCard(card, CardBelongTo_Board);
    }
}

void giveHand(DeckManager* deck, int size)
{
    for (int i = 0; i < size; ++i) {
        const BenchmarkCard card = benchmarkHandCard(i);
        deck->transferCard(CardObject::normalCard(card.num, card.suit), CardBelongTo_PlayerHand);
    }
}

// Twelve lines, a third of them with a joker.
std::vector<std::array<CardObject*, 3>> sampleLines(engine::Array* keep)
{
    std::vector<std::array<CardObject*, 3>> lines;
    for (int i = 0; i < 12; ++i) {
        std::array<CardObject*, 3> line{};
        for (int k = 0; k < 3; ++k) {
            const bool joker = i % 3 == 0 && k == 2;
            line[k] = joker ? CardObject::jokerCard()
                            : CardObject::normalCard(static_cast<CardNum>((i * 7 + k * 5) % 13),
                                                     static_cast<CardSuit>((i + k * (i % 2)) % 4));
            keep->addObject(line[k]);
        }
        lines.push_back(line);
    }
    return lines;
}

int keyOf(const CardObject* card)
{
    return LineHandTable::keyOf(PokerHandRule::faceOf(card));
}

// Checks the lines one after another, round and round, one a benchmark iteration.
template <class Line, class Check>
void checkInTurn(benchmark::State& state, const std::vector<Line>& lines, Check check)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(check(lines[i]));
        if (++i == lines.size()) i = 0;
    }
}

void BM_LineCheck(benchmark::State& state)
{
    engine::RefPtr<engine::Array> keep(engine::Array::create());
    checkInTurn(state, sampleLines(keep),
                [](const auto& line) { return LineHandTable::handOfCards(line[0], line[1], line[2]); });
}
BENCHMARK(BM_LineCheck);

void BM_LineCheckFloor(benchmark::State& state)
{
    engine::RefPtr<engine::Array> keep(engine::Array::create());
    const auto lines = sampleLines(keep);
    std::vector<std::array<int, 3>> keys;
    for (const auto& line : lines) {
        keys.push_back({keyOf(line[0]), keyOf(line[1]), keyOf(line[2])});
        if (LineHandTable::handOf(keys.back()[0], keys.back()[1], keys.back()[2]) !=
            PokerHandRule::handOfCards(line[0], line[1], line[2]))
            state.SkipWithError("the floor answers another hand");
    }
    checkInTurn(state, keys, [](const auto& line) { return LineHandTable::handOf(line[0], line[1], line[2]); });
}
BENCHMARK(BM_LineCheckFloor);

// The public check of a line held in an array (which it sorts in place).
void BM_LineCheckOfAnArray(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    engine::RefPtr<engine::Array> keep(engine::Array::create());
    std::vector<engine::RefPtr<engine::Array>> arrays;
    for (const auto& line : sampleLines(keep))
        arrays.emplace_back(engine::Array::createWithObjects(line[0], line[1], line[2], nullptr));
    checkInTurn(state, arrays, [deck](const auto& line) { return deck->checkPokerHandForCardLineArray(line); });
}
BENCHMARK(BM_LineCheckOfAnArray);

void BM_ComboScoreOfABoard(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layFullBoard(deck);
    deck->getComboScoreFromBoardArray(deck->cardBoard);
    for (auto _ : state) benchmark::DoNotOptimize(deck->getComboScoreFromBoardArray(deck->cardBoard));
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ComboScoreOfABoard);

int comboScoreOfKeys(const int keys[9])
{
    int score = 0;
    for (int line = 0; line < 6; ++line) {
        const PokerHand hand = LineHandTable::handOf(keys[DeckManager::lineCell(line, 0)],
                                                     keys[DeckManager::lineCell(line, 1)],
                                                     keys[DeckManager::lineCell(line, 2)]);
        score += PokerHandPercents[hand];
    }
    return score;
}

void BM_ComboScoreFloor(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layFullBoard(deck);
    int keys[9];
    for (int i = 0; i < 9; ++i) keys[i] = keyOf(deck->cardAt(i % 3, i / 3));
    if (comboScoreOfKeys(keys) != deck->getComboScoreFromBoardArray(deck->cardBoard))
        state.SkipWithError("the floor answers another score");
    for (auto _ : state) {
        benchmark::DoNotOptimize(keys);
        benchmark::DoNotOptimize(comboScoreOfKeys(keys));
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ComboScoreFloor);

// The board's upper rows and a hand of the given size; the bottom row is empty.
void layBestPlayBoard(DeckManager* deck, int handSize)
{
    layFullBoard(deck);
    for (int x = 0; x < 3; ++x) deck->transferCard(deck->cardAt(x, 2), CardBelongTo_Discard);
    giveHand(deck, handSize);
}

void BM_BestPlaySearch(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layBestPlayBoard(deck, static_cast<int>(state.range(0)));
    // The tie-break draw comes from the seeded generator: the system's
    // generator costs a system call a draw, which would hide the search.
    engine::Random::seed(2026);
    // The answer is an auto-released array; draining the pool is part of the cost.
    for (auto _ : state) {
        benchmark::DoNotOptimize(deck->getBestPokerHand());
        engine::AutoreleasePool::getInstance()->clear();
    }
    deck->cleanDeck();
    engine::Random::useSystemRandom();
}
BENCHMARK(BM_BestPlaySearch)->DenseRange(3, kBenchmarkHandMax);

// The best score over the same enumeration of plays, from keys read beforehand.
int bestScoreOfKeys(const int upper[6], const std::vector<int>& hand)
{
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    int keys[9];
    for (int i = 0; i < 6; ++i) keys[i] = upper[i];
    int best = -1;
    const size_t n = hand.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                const int combo[3] = {hand[i], hand[j], hand[k]};
                for (const auto& order : kOrders) {
                    for (int x = 0; x < 3; ++x) keys[6 + x] = combo[order[x]];
                    best = std::max(best, comboScoreOfKeys(keys));
                }
            }
    return best;
}

void BM_BestPlaySearchFloor(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layBestPlayBoard(deck, static_cast<int>(state.range(0)));
    int upper[6];
    for (int i = 0; i < 6; ++i) upper[i] = keyOf(deck->cardAt(i % 3, i / 3));
    std::vector<int> hand;
    for (engine::Ref* card : *deck->playerHandArray) hand.push_back(keyOf(static_cast<CardObject*>(card)));
    engine::Array* play = deck->getBestPokerHand();
    for (int x = 0; x < 3; ++x) deck->cardAt(x, 2);  // the bottom row is empty
    int playKeys[9];
    for (int i = 0; i < 6; ++i) playKeys[i] = upper[i];
    for (int x = 0; x < 3; ++x) playKeys[6 + x] = keyOf(static_cast<CardObject*>(play->objectAtIndex(x)));
    if (bestScoreOfKeys(upper, hand) != comboScoreOfKeys(playKeys))
        state.SkipWithError("the floor finds another best score");
    for (auto _ : state) benchmark::DoNotOptimize(bestScoreOfKeys(upper, hand));
    engine::AutoreleasePool::getInstance()->clear();
    deck->cleanDeck();
}
BENCHMARK(BM_BestPlaySearchFloor)->Arg(kBenchmarkHandMax);

void BM_BuildShuffleAndDeal(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    // In a battle some card is always on stage and keeps the card sheet loaded;
    // without one, every deal would read the sheet and its picture again.
    deck->cleanDeck();
    deck->createDeck();
    engine::RefPtr<engine::Ref> cardOnStage(deck->deckArray->objectAtIndex(0));
    for (auto _ : state) {
        deck->cleanDeck();
        deck->createDeck();
        deck->shuffleCardForDeck(deck->deckArray);
        benchmark::DoNotOptimize(deck->draw6CardForCardBoard());
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    deck->cleanDeck();
}
BENCHMARK(BM_BuildShuffleAndDeal);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksOnSampleAssets(argc, argv); }
