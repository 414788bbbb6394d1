// Costs of the services the game leans on at start-up and on every save:
// reading a general-data sized property list, finding files along the full
// search-path list, and flushing a preference store of save-record size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "platform/FileUtils.h"
#include "platform/PropertyList.h"
#include "platform/UserDefault.h"

using namespace engine;

namespace {
// Builds the list in memory, so parsing is measured without reading a file. Each card is a
// dictionary under its number with a string, two numbers and a boolean; atk wraps below 900, so
// card 130 gets 910 % 900 = 10.
std::string cardList(int cards)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < cards; ++i) {
        text += "<key>" + std::to_string(i) + "</key><dict><key>name</key><string>Card " + std::to_string(i) +
                "</string><key>atk</key><integer>" + std::to_string(i * 7 % 900) +
                "</integer><key>rate</key><real>0.25</real><key>rare</key><true/></dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}

std::string tempFolder()
{
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/gildmarch-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    // Callers append file names directly, so the trailing slash is part of the result on either
    // branch.
    return made ? std::string(made) + "/" : "/tmp/";
}
}  // namespace

static void ReadCardPropertyList(benchmark::State& state)
{
    std::string text = cardList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PropertyList::parseDictionary(text, "cards"));
        // Cleared on every pass so that autoreleased objects do not pile up over the run; the
        // clearing is inside the timed loop and counts toward the result.
        AutoreleasePool::getInstance()->clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadCardPropertyList)->Arg(1000);

// A file in the last of 18 search paths, looked up again and again (as
// labels and sounds do), or afresh each time.
static void fullPathAlongEighteenSearchPaths(benchmark::State& state, bool afresh)
{
    std::string root = tempFolder();
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(root);
    std::vector<std::string> paths;
    for (int i = 0; i < 18; ++i) paths.push_back("folder" + std::to_string(i));
    files->setSearchPaths(paths);
    // Of the 18 search paths only the last gets a folder here, and it has to exist before the file
    // is written into it.
    files->createDirectories(root + "folder17");
    files->writeFileAtomically(root + "folder17/last.png", std::string("x"));
    for (auto _ : state) {
        if (afresh) files->purgeCachedEntries();
        benchmark::DoNotOptimize(files->fullPathForFilename("last.png"));
    }
    // FileUtils is shared by the whole process, so the root and search paths set here would
    // otherwise carry over into the next benchmark.
    files->restoreDefaults();
    std::filesystem::remove_all(root);
}

static void FullPathAlongEighteenSearchPaths(benchmark::State& state)
{
    fullPathAlongEighteenSearchPaths(state, false);
}
BENCHMARK(FullPathAlongEighteenSearchPaths);

static void FirstFullPathAlongEighteenSearchPaths(benchmark::State& state)
{
    fullPathAlongEighteenSearchPaths(state, true);
}
BENCHMARK(FirstFullPathAlongEighteenSearchPaths);

static void FlushSaveSizedStore(benchmark::State& state)
{
    std::string folder = tempFolder();
    UserDefault::resetForTests(folder + "UserDefault.xml");
    UserDefault* store = UserDefault::getInstance();
    // Stored once, ahead of the loop, so that only flush is timed; the argument 64 * 1024 gives
    // one value of 65,536 characters.
    store->setStringForKey("playerData_Key", std::string(static_cast<size_t>(state.range(0)), 'Q'));
    for (auto _ : state) store->flush();
    UserDefault::resetForTests("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(FlushSaveSizedStore)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
