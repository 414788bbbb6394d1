#pragma once
// The sample assets on the game's own search paths for a 320 x 480 frame,
// set before any benchmark runs: a card takes its sprites from the sheets
// the moment it is made, so a card made earlier would measure empty sprites.
#include <benchmark/benchmark.h>

#include "Core/GameApplication.h"
#include "platform/FileUtils.h"

inline void useSampleAssets()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths(GameApplication::searchPathsForFrameHeight(480, nullptr, nullptr));
}

// What BENCHMARK_MAIN does, on the sample assets.
inline int runBenchmarksOnSampleAssets(int argc, char** argv)
{
    useSampleAssets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
