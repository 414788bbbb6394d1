// Start-up load of the twelve general-data lists, language look-ups, and how
// reading one list grows when it is ten times larger.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

// Measures reading the game's data lists and looking up texts. Each benchmark first points the
// shared file utilities at the sample assets and a temporary writable folder, because the lists
// are found by bare name through the search paths. The loops drain the autorelease pool inside the
// timing, so the figures include releasing what was created.
void useSampleAssets()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    std::filesystem::path writable = std::filesystem::temp_directory_path() / "gildmarch-core-bench";
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable.string());
}

void LoadAllGeneralData(benchmark::State& state)
{
    useSampleAssets();
    for (auto _ : state) {
        GameManager::sharedManager()->reloadGeneralDict();
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(LoadAllGeneralData)->Unit(benchmark::kMillisecond);

void LanguageLookups(benchmark::State& state)
{
    useSampleAssets();
    // Loaded once ahead of the loop, so the look-ups are timed without the load.
    GameManager::sharedManager()->reloadGeneralDict();
    for (auto _ : state) {
        // One iteration is 10,000 look-ups, so a reported 1 ms means 100 ns each. The modulo wraps
        // round the keys and keeps the index in range.
        for (int i = 0; i < 10000; ++i) {
            benchmark::DoNotOptimize(
                LanguageManager::sharedManager()->getLocalizedStringByKey(static_cast<MessageKey>(i % MessageKey_Count)));
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(LanguageLookups)->Unit(benchmark::kMillisecond);

// The level list as shipped (factor 1) and with every level repeated (factor 10).
std::string levelListScaledBy(int factor)
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "levels-x" + std::to_string(factor) + ".plist";
    engine::Dictionary* file =
        engine::FileUtils::getInstance()->createDictionaryWithContentsOfFile("LevelGeneralData.plist");
    auto* levels = dynamic_cast<engine::Dictionary*>(file->objectForKey("Level"));
    engine::Dictionary* scaled = engine::Dictionary::create();
    int count = static_cast<int>(levels->count());
    for (int copy = 0; copy < factor; ++copy) {
        // Relies on the levels being numbered from 1 without gaps. Copies continue the numbering
        // so no key overwrites another: with 50 levels, level 3 of copy 2 becomes level103.
        for (int n = 1; n <= count; ++n) {
            scaled->setObject(levels->objectForKey("level" + std::to_string(n)),
                              "level" + std::to_string(copy * count + n));
        }
    }
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(scaled, "Level");
    engine::FileUtils::getInstance()->writeToFile(root, path);
    // The dictionaries are finished with once the file is written; the path is a plain string and
    // outlives the drain.
    engine::AutoreleasePool::getInstance()->clear();
    return path;
}

void ReadLevelList(benchmark::State& state)
{
    useSampleAssets();
    std::string path = levelListScaledBy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUtils::getInstance()->createDictionaryWithContentsOfFile(path));
        engine::AutoreleasePool::getInstance()->clear();
    }
}
// Both sizes go through the same writer, so they differ only in level count; linear reading would
// show about ten times the time for the second.
BENCHMARK(ReadLevelList)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
