// The card room with 1,000 owned cards: opening it (its start-up with the
// first page), a sort change with its page for each of the eight settings,
// one card detail view, and a frame of an upgrade's result board.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleBattle.h"
#include "Battle/Item.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "PlayerSetting/UpgradeAnimLayer.h"
#include "Tools/ServerManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using namespace engine;

namespace {

GameManager* game() { return GameManager::sharedManager(); }

constexpr int kOwnedCards = 1000;
constexpr int kSortSettings = 8;
constexpr int kBoardLevels = 98;

// The sample profile owning 1,000 cards: devils of every album number at
// varied levels, one in ten an element card.
struct World {
    World()
    {
        char pattern[] = "/tmp/gildmarch-cardroom-bench-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        stage = Director::getInstance()->resetToStage({320, 568});
        samplebattle::useSampleAssets();
        FileUtils::getInstance()->setWritablePath(folder + "/");
        UserDefault::resetForTests(folder + "/UserDefault.xml");
        ServerManager::sharedManager()->setRequestSender([](HttpRequest*) {});
        samplebattle::setUpProfileAndLevel();
        ownCards();
    }
    ~World()
    {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
        std::filesystem::remove_all(folder);
    }
    void ownCards()
    {
        int devils = 1;
        while (game()->getDevilAlbumDataDict(devils + 1)) ++devils;
        Array* owned = game()->getPlayerData()->getPlayerItemArray();
        owned->removeAllObjects();
        for (int i = 0; i < kOwnedCards; ++i) {
            Item* card = i % 10 == 9 ? Item::createItemElementCard(1 + i % 20)
                                     : Item::createItemDevilCardFromDevil(1 + i % devils, 1 + i % 30);
            card->setUniqueID();
            owned->addObject(card);
        }
    }
    // A hub with its room read from the scene file, not yet started.
    RefPtr<GameMenuLayer> parkedRoom()
    {
        RefPtr<GameMenuLayer> hub = GameMenuLayer::create();
        GameLayerFlowController::sharedManager()->_gameMenuLayer = hub.get();
        stage->addChild(hub.get());
        hub->loadPlayerSettingLayer();
        return hub;
    }
    void dropHub(RefPtr<GameMenuLayer>& hub)
    {
        hub->removeFromParentAndCleanup(true);
        GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
        hub = nullptr;
        AutoreleasePool::getInstance()->clear();
    }

    std::string folder;
    Scene* stage = nullptr;
    TestClock clock;
    LogCapture quiet;
};

void BM_OpenTheRoom(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<GameMenuLayer> hub = world.parkedRoom();
        state.ResumeTiming();
        hub->loadPlayerSettingLayer();  // the first visit starts the room
        benchmark::DoNotOptimize(hub->getPlayerSettingLayer()->getSortedItemArray());
        state.PauseTiming();
        world.dropHub(hub);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheRoom)->Unit(benchmark::kMillisecond);

// The sort popup's choice: a fresh sort of the 1,000 cards and the first page.
void BM_SortAndFillThePage(benchmark::State& state)
{
    World world;
    RefPtr<GameMenuLayer> hub = world.parkedRoom();
    hub->loadPlayerSettingLayer();
    PlayerSettingLayer* room = hub->getPlayerSettingLayer();
    const int setting = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Another setting first, so the cache cannot answer.
        state.PauseTiming();
        game()->getSystemData()->cardSortType = (setting + 1) % kSortSettings;
        room->getPlayerItemArray(true);
        game()->getSystemData()->cardSortType = setting;
        state.ResumeTiming();
        room->loadItemDevilCardLayer(true);
    }
    world.dropHub(hub);
}
BENCHMARK(BM_SortAndFillThePage)->DenseRange(0, kSortSettings - 1)->Unit(benchmark::kMillisecond);

void BM_DetailView(benchmark::State& state)
{
    World world;
    RefPtr<Item> card = Item::createItemDevilCardFromDevil(1, 10);
    for (auto _ : state) {
        ItemDetailLayer* view = ItemDetailLayer::create();
        world.stage->addChild(view);
        view->loadItemDetail(card.get(), 0);
        state.PauseTiming();
        view->removeFromParentAndCleanup(true);
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailView)->Unit(benchmark::kMillisecond);


// The room in upgrade mode with a card of maximum level 99 at level 1: each
// open() answers an upgrade that earns the EXP of all 98 levels, as the
// server client does, and opens its result board.
struct BoardWorld {
    BoardWorld()
    {
        hub = world.parkedRoom();
        hub->loadPlayerSettingLayer();
        room = hub->getPlayerSettingLayer();
        room->swapLayer(PlayerSettingModeUpgrade);
        world.clock.advance(1.2f);
        card = Item::createItemDevilCardFromDevil(1, 1);
        card->itemMaxLevel = kBoardLevels + 1;
        card->setUniqueID();
        game()->getPlayerData()->getPlayerItemArray()->addObject(card.get());
    }
    ~BoardWorld() { world.dropHub(hub); }
    void open()
    {
        if (UpgradeAnimLayer* shown = room->getUpgradeAnimLayer()) {
            shown->setAnimationManager(nullptr);
            shown->removeFromParentAndCleanup(true);
            room->setUpgradeAnimLayer(nullptr);
        }
        card->itemCurLevel = 1;
        card->itemCurEXP = 0;
        room->setCurUpgradingItem(card.get());
        const auto curve = static_cast<DevilEXPCurveType>(card->itemEXPCurve);
        room->setUpgradeEarnedExp(GameManager::getDevilCardLevelUpEXP(curve, kBoardLevels + 1));
        room->resultAnimRunning = true;  // as the run button leaves it
        room->upgradeDevilCardCompleted();
    }
    bool playing() const { return room->displayingUpgradeResult(); }

    World world;
    RefPtr<GameMenuLayer> hub;
    PlayerSettingLayer* room = nullptr;
    RefPtr<Item> card;
};

// The answer applied across the 98 levels and the whole board played to its
// end on the test clock, frame by frame.
void BM_UpgradeBoardOver98Levels(benchmark::State& state)
{
    BoardWorld board;
    long frames = 0;
    for (auto _ : state) {
        board.open();
        while (board.playing()) {
            board.world.clock.advanceFrames(1);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpgradeBoardOver98Levels)->Unit(benchmark::kMillisecond);

// One 1/30 s frame of that board; a board that has finished opens again.
void BM_UpgradeBoardFrame(benchmark::State& state)
{
    BoardWorld board;
    board.open();
    for (auto _ : state) {
        board.world.clock.advanceFrames(1);
        if (board.playing()) continue;
        state.PauseTiming();
        board.open();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
