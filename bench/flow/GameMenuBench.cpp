// The hub: building it on the world map (bars, the parked card room and the
// map's 102 towers on both maps), one frame of its loop with the stamina
// countdown running, and the map scrolled from its bottom to its top.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "Core/CCDate.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/WorldMapLayer.h"
#include "UIElement/CCExtScrollView.h"
#include "base/Log.h"

namespace {

using benchworld::launchToTitle;
using benchworld::resetGame;

// A player half-way through the second map, regenerating stamina.
void setPlayer()
{
    GameManager* game = GameManager::sharedManager();
    game->_progressLevel = 150;
    game->_curLevel = 150;
    game->getSystemData()->openedLevelCount = 204;
    game->setPlayerMaxSTA(20);
    game->setPlayerSTA(5);
    game->setPlayerStartSTARegenTime(CCDate(static_cast<long>(CCDate().get_time()) - 125));
}

// The hub as the flow controller builds it, put on the running scene.
GameMenuLayer* buildHub()
{
    GameMenuLayer* hub = GameMenuLayer::create();
    GameLayerFlowController::sharedManager()->_gameMenuLayer = hub;
    hub->startUp(GameMenuState_WorldMap);
    engine::Director::getInstance()->getRunningScene()->addChild(hub);
    return hub;
}

void BM_BuildTheHubOnTheWorldMap(benchmark::State& state)
{
    engine::LogCapture quiet;
    engine::TestClock clock;
    launchToTitle(clock);
    setPlayer();
    for (auto _ : state) {
        GameMenuLayer* hub = buildHub();
        hub->getWorldMapLayer()->swapMap(nullptr);  // the first map laid out too
        state.PauseTiming();
        hub->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    resetGame();
}
BENCHMARK(BM_BuildTheHubOnTheWorldMap)->Unit(benchmark::kMillisecond);

void BM_OneHubFrameWithTheCountdown(benchmark::State& state)
{
    engine::LogCapture quiet;
    engine::TestClock clock;
    launchToTitle(clock);
    setPlayer();
    GameMenuLayer* hub = buildHub();
    clock.advanceFrames(30);
    for (auto _ : state) {
        hub->runUpdateLoop(1.0f / 30);
        clock.advanceFrames(1);
    }
    resetGame();
}
BENCHMARK(BM_OneHubFrameWithTheCountdown)->Unit(benchmark::kMicrosecond);

// From the map's bottom to its top in 100-point steps, a frame after each.
void BM_ScrollTheMapBottomToTop(benchmark::State& state)
{
    engine::LogCapture quiet;
    engine::TestClock clock;
    launchToTitle(clock);
    setPlayer();
    CCExtScrollView* view = buildHub()->getWorldMapLayer()->getMapScrollView();
    clock.advanceFrames(30);
    for (auto _ : state) {
        for (float y = 0; y >= view->minContainerOffset().y; y -= 100) {
            view->setContentOffset(engine::Vec2(0, y));
            clock.advanceFrames(1);
        }
    }
    resetGame();
}
BENCHMARK(BM_ScrollTheMapBottomToTop)->Unit(benchmark::kMillisecond);

}  // namespace
