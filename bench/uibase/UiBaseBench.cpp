// The toolkit's busiest paths: a long chain of queued popups shown and closed
// one after another, and a battle's worth of card sprites built with faces.
#include <benchmark/benchmark.h>

#include <string>

#include "base/AutoreleasePool.h"
#include "Core/GameConstants.h"
#include "Deck/CardSprite.h"
#include "GamePopupManager.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "Tools/Popup/RQPopup.h"

namespace {

void startWorld()
{
    using namespace engine;
    Director* director = Director::getInstance();
    director->resetToStage({320, 480});
    FileUtils::getInstance()->setSearchPaths({std::string(GILDMARCH_ASSETS_DIR) + "/SD"});
    director->mainLoop(1.0f / 30);
}

// n popups queued, then shown and closed one after another.
void BM_QueuedPopupsShownAndClosed(benchmark::State& state)
{
    startWorld();
    GamePopupManager* manager = GamePopupManager::sharedInstance();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) manager->queuePopup(engine::createAutoreleased<RQPopup>(i));
        RQPopup* shown = manager->dequeuePopupToNode(engine::Director::getInstance()->getRunningScene(), 10, manager);
        while (shown) {
            RQPopup* next = nullptr;
            shown->hide();  // the manager shows the next one from popupFinishHide
            next = manager->topOfStack();
            shown = next;
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
    GamePopupManager::purgeSharedInstance();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_QueuedPopupsShownAndClosed)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_SixtyCardSpritesWithFaces(benchmark::State& state)
{
    startWorld();
    // One live card keeps the sheet loaded, as a battle screen would.
    engine::RefPtr<CardSprite> keeper = CardSprite::create();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            CardSprite* card = CardSprite::create();
            if (i % 3 == 0) card->setDevilCardSprite(-1, CardNum_K, CardSuit_Club);
            else card->setNormalCardSprite(i % 13, i % 4);
            benchmark::DoNotOptimize(card);
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
    keeper = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_SixtyCardSpritesWithFaces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
