// The rule core's hot paths: scoring the six check lines of a board, the
// best-play search over a hand, and building, shuffling and dealing a deck.
#include <benchmark/benchmark.h>

#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

namespace {

void layFullBoard(DeckManager* deck)
{
    deck->cleanDeck();
    const CardNum nums[9] = {CardNum_2, CardNum_K, CardNum_A, CardNum_4, CardNum_10, CardNum_6,
                             CardNum_7, CardNum_8, CardNum_9};
    for (int i = 0; i < 9; ++i) {
        CardObject* card = CardObject::normalCard(nums[i], static_cast<CardSuit>(i % 4));
        card->cardBoardPos = engine::Vec2(static_cast<float>(i % 3), static_cast<float>(i / 3));
        deck->transferCard(card, CardBelongTo_Board);
    }
}

void giveHand(DeckManager* deck, int size)
{
    for (int i = 0; i < size; ++i)
        deck->transferCard(CardObject::normalCard(static_cast<CardNum>((i * 5) % 13), static_cast<CardSuit>(i % 4)),
                           CardBelongTo_PlayerHand);
}

void BM_ComboScoreOfABoard(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layFullBoard(deck);
    for (auto _ : state) benchmark::DoNotOptimize(deck->getComboScoreFromBoardArray(deck->cardBoard));
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ComboScoreOfABoard);

void BM_BestPlaySearch(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    DeckManager* deck = DeckManager::sharedManager();
    layFullBoard(deck);
    for (int x = 0; x < 3; ++x) deck->transferCard(deck->cardAt(x, 2), CardBelongTo_Discard);
    giveHand(deck, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(deck->getBestPokerHand());
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    deck->cleanDeck();
}
BENCHMARK(BM_BestPlaySearch)->DenseRange(3, 9);

void BM_BuildShuffleAndDeal(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    // Dealt cards get their sprites from the sample sheet.
    engine::FileUtils::getInstance()->setResourceRoot(GILDMARCH_ASSETS_DIR);
    engine::FileUtils::getInstance()->setSearchPaths({"SD"});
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

BENCHMARK_MAIN();
