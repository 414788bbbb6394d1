// Reading a 300-node scene file with five timelines, and starting one of its
// timelines. Aims: under 2 ms per read, under 0.1 ms per start.
#include <benchmark/benchmark.h>

#include <string>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "actions/ActionManager.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scenefile/AnimationManager.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"

using namespace engine;

namespace {

constexpr int GROUPS = 30;
constexpr int NODES_PER_GROUP = 9;  // plus the group node: 30 x 10 + the root = 301

// Leaves the node's object open: the last brace closes only the properties, and the caller adds
// either a closing brace or a children list followed by one. Positions would wrap at 320 and 568,
// but the sample's highest index, 299, reaches neither.
std::string node(int index, const char* kind)
{
    return R"({ "class": ")" + std::string(kind) + R"(", "id": "n)" + std::to_string(index) +
           R"(", "properties": { "position": [)" + std::to_string(index % 320) + ", " + std::to_string(index % 568) +
           R"(], "anchorPoint": [0.5, 0.5], "contentSize": [40, 40], "tag": )" + std::to_string(index) +
           R"(, "opacity": 200, "color": [10, 20, 30] })";
}

std::string timeline(int which)
{
    std::string tracks;
    // Steps of 5 from the timeline's own number give 60 tracks: timeline 2 moves n2, n7 and so on
    // up to n297. The five timelines together cover n0 to n299, with no node in two of them.
    for (int index = which; index < GROUPS * (NODES_PER_GROUP + 1); index += 5) {
        if (!tracks.empty()) tracks += ",";
        tracks += R"({ "node": "n)" + std::to_string(index) + R"(", "property": "position", "keyframes": [
            { "time": 0, "value": [0, 0], "easing": "inOut" }, { "time": 0.5, "value": [10, 20] },
            { "time": 1, "value": [0, 0] } ] })";
    }
    return R"({ "name": "T)" + std::to_string(which) + R"(", "duration": 1, "tracks": [ )" + tracks +
           R"( ], "callbacks": [], "sounds": [ { "time": 0.5, "file": "SE_Tick.mp3" } ] })";
}

// The sample: a root layer of 30 groups of 10 nodes, five timelines each moving 60 of them.
const std::string& sampleScene()
{
    // The lambda runs once, on the first call; later calls return the same string.
    static const std::string text = [] {
        std::string groups;
        int index = 0;
        for (int group = 0; group < GROUPS; ++group) {
            std::string children;
            // The group takes its number before its children take theirs, so group 0 is n0 with n1
            // to n9, and group 1 is n10 with n11 to n19. The numbers run without gaps to n299,
            // which the track names in timeline() rely on.
            int groupIndex = index++;
            for (int i = 0; i < NODES_PER_GROUP; ++i) {
                if (i) children += ",";
                children += node(index++, i % 2 ? "LayerColor" : "Node") + " }";
            }
            if (group) groups += ",";
            groups += node(groupIndex, "Node") + R"(, "children": [ )" + children + " ] }";
        }
        std::string timelines;
        for (int which = 0; which < 5; ++which) timelines += (which ? "," : "") + timeline(which);
        return R"({ "format": "gildmarch-scene", "version": 1, "root": { "class": "Layer", "children": [ )" + groups +
               " ] }, \"timelines\": [ " + timelines + " ] }";
    }();
    return text;
}

void BM_ReadScene(benchmark::State& state)
{
    RefPtr<NodeLoaderLibrary> library = NodeLoaderLibrary::createDefault();
    for (auto _ : state) {
        SceneReader* reader = SceneReader::create(library);
        benchmark::DoNotOptimize(reader->readNodeGraphFromText(sampleScene(), "Bench.ccbi"));
        state.PauseTiming();
        // Whatever the pool frees is freed while the timer is paused, so the result covers
        // creating the reader and reading the text, not the clean-up.
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadScene)->Unit(benchmark::kMillisecond);

void BM_StartTimeline(benchmark::State& state)
{
    RefPtr<NodeLoaderLibrary> library = NodeLoaderLibrary::createDefault();
    // The reader, root and manager are held in RefPtrs because they must outlive the loop, which
    // clears the autorelease pool after each start.
    RefPtr<SceneReader> reader = SceneReader::create(library);
    RefPtr<Node> root = reader->readNodeGraphFromText(sampleScene(), "Bench.ccbi");
    RefPtr<AnimationManager> manager = reader->getAnimationManager();
    int which = 0;
    const std::string names[] = {"T0", "T1", "T2", "T3", "T4"};
    for (auto _ : state) {
        manager->runTimeline(names[which]);
        // Goes from T0 to T4 and round again, so each start follows a different timeline from the
        // one being started.
        which = (which + 1) % 5;
        // A frame between starts, as in the game: the action manager drops what
        // was stopped and the pool what was released.
        state.PauseTiming();
        Director::getInstance()->getActionManager()->update(1.0f / 30);
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    manager->stopTimeline();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_StartTimeline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
