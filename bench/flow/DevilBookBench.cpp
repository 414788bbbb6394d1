// The devil album opened over a long album: 300 album entries and 1,000
// obtained ids scanned, the twenty slots built and the first page shown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchWorld.h"
#include "Core/GameManager.h"
#include "Popup/DevilBookPopup.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"

namespace {

using benchworld::launchToTitle;
using benchworld::resetGame;

// The sample album stretched to `entries` numbers (copies of devil 1), and
// an obtained list of the ids 1..`obtained`.
void setAlbum(int entries, int obtained)
{
    GameManager* game = GameManager::sharedManager();
    engine::Dictionary* album = game->getDevilDataDict("DevilAlbum");
    auto* first = static_cast<engine::Dictionary*>(album->objectForKey("devil0001"));
    for (int number = 1; number <= entries; ++number) {
        char key[16];
        std::snprintf(key, sizeof(key), "devil%04d", number);
        if (!album->objectForKey(key)) album->setObject(first->copy(), key);
    }
    engine::Array* ids = engine::Array::create();
    for (int id = 1; id <= obtained; ++id) ids->addObject(engine::String::create(std::to_string(id)));
    game->getGameData()->setPlayerUnlockedItemArry(ids);
}

void BM_OpenTheAlbumOf300EntriesWith1000ObtainedIds(benchmark::State& state)
{
    engine::LogCapture quiet;
    engine::TestClock clock;
    launchToTitle(clock);
    setAlbum(300, 1000);
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    for (auto _ : state) {
        DevilBookPopup* album = DevilBookPopup::create();
        scene->addChild(album);
        benchmark::DoNotOptimize(album->getPageCount());
        state.PauseTiming();
        album->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    resetGame();
}
BENCHMARK(BM_OpenTheAlbumOf300EntriesWith1000ObtainedIds)->Unit(benchmark::kMillisecond);

}  // namespace
