// From process start to the title's first frame, the launch inside the
// library alone, and one full state switch (title to hub behind the loading
// layer, until the loading layer has gone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchWorld.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace {

using benchworld::launchToTitle;
using benchworld::resetGame;
using benchworld::scratchFolder;

void BM_LaunchToTheTitlesFirstFrame(benchmark::State& state)
{
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        resetGame();
        state.ResumeTiming();
        engine::TestClock clock;
        launchToTitle(clock, true);
    }
    resetGame();
}
BENCHMARK(BM_LaunchToTheTitlesFirstFrame)->Unit(benchmark::kMillisecond);

// Every frame of the switch: the loading layer, the hub's build 1.0 s later
// and the 2.0 s until the loading layer has gone.
void BM_SwitchFromTheTitleToTheHub(benchmark::State& state)
{
    engine::LogCapture quiet;
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    for (auto _ : state) {
        state.PauseTiming();
        resetGame();
        engine::TestClock clock;
        launchToTitle(clock, false);
        state.ResumeTiming();
        flow->switchState(GameState_GameMenu);
        while (flow->_loadingLayer || GameManager::sharedManager()->_curGameState != GameState_GameMenu) {
            clock.advanceFrames(1);
        }
    }
    resetGame();
}
BENCHMARK(BM_SwitchFromTheTitleToTheHub)->Unit(benchmark::kMillisecond);

// The host's JVM started, the game library loaded and launched, the title's
// first frame drawn and written as a picture, and the process ended
// (headless, no server needed).
void BM_ProcessStartToTheTitlesFirstFrame(benchmark::State& state)
{
    const std::string folder = scratchFolder() + "/host";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/host.properties") << "writableFolder=" << folder << "/files/\n";
    const std::string command = std::string("\"") + GILDMARCH_JAVA + "\" -cp \"" + GILDMARCH_HOST_JAR +
                                "\" com.tarnwick.gildmarchapp.HostLauncher --library \"" + GILDMARCH_GAME_LIBRARY +
                                "\" --assets \"" + GILDMARCH_ASSETS_DIR + "\" --settings \"" + folder +
                                "/host.properties\" --log \"" + folder + "/host.log\" --headless --frames 1 --screenshot 1:\"" +
                                folder + "/first.png\" >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the host did not run");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToTheTitlesFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
