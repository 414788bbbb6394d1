// The card room with 1,000 owned cards: opening it (its start-up with the
// first page), a sort change with its page for each of the eight settings,
// and one card detail view.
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

}  // namespace

BENCHMARK_MAIN();
