// The cost of drawing a busy 640 × 1136 frame on this machine's renderer
// (Mesa's software rasteriser without a GPU): 1,000 sprites from two sheets
// interleaved with 20 labels, a nine-slice and a particle system. Reports
// the draw calls of a frame beside the time, and the same frame without
// drawing for the ratio. Also prints the texture memory of the game's
// first screen after its launch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Core/GameApplication.h"
#include "base/AutoreleasePool.h"
#include "effects/ParticleSystem.h"
#include "effects/Scale9Sprite.h"
#include "labels/LabelTTF.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
const char* const kCardFrames[] = {"cardsmall_devilCardBg00.png", "cardsmall_devilCardBg01.png",
                                   "cardsmall_devilCardBg02.png", "cardsmall_pokerCardBack.png"};
const char* const kCommonFrames[] = {"common_currency_coin_s.png", "common_currency_gem_s.png",
                                     "common_facebook_profile_pic.png"};

// The busy screen, on stage over an HD frame. Laid out as a screen is (a
// board of 25 × 40 cells, each sprite in its own, a label over every 50),
// or piled at random, the worst case for batching.
Scene* busyScene(bool board)
{
    Scene* scene = Director::getInstance()->resetToStage(Size(640, 1136), Size(320, 568));
    Director::getInstance()->setContentScaleFactor(2);
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    FileUtils::getInstance()->setResourceRoot(GILDMARCH_ASSETS_DIR);
    FileUtils::getInstance()->setSearchPaths({"HD", "HD/output/sprite_sheet", GILDMARCH_SOURCE_DIR "/tests/render/data"});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("card_small.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common_images.plist");
    unsigned int seed = 12345;
    auto next = [&seed](unsigned int range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 1000; ++i) {
        const char* frame = i % 2 ? kCommonFrames[next(3)] : kCardFrames[next(4)];
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        if (board) {
            sprite->setPosition(Vec2(6.4f + float(i % 25) * 12.8f, 7.1f + float(i / 25) * 14.2f));
            sprite->setScale(10.0f / std::max(sprite->getContentSize().width, sprite->getContentSize().height));
            sprite->setRotation(float(next(20)) - 10);
        } else {
            sprite->setPosition(Vec2(float(next(320)), float(next(568))));
            sprite->setScale(0.4f);
            sprite->setRotation(float(next(360)));
        }
        scene->addChild(sprite);
        if (i % 50 == 49) {
            LabelTTF* label = LabelTTF::create("Row " + std::to_string(i / 50) + ": 勇者 1234", "Arial", 12);
            label->setPosition(board ? Vec2(160, 7.1f + float(i / 25) * 14.2f) : Vec2(float(next(320)), float(next(568))));
            scene->addChild(label);
        }
    }
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("common_popup_bg.png");
    if (panel) {
        panel->setContentSize(Size(200, 120));
        panel->setPosition(Vec2(160, 284));
        scene->addChild(panel);
    }
    ParticleSystem* sparks = ParticleSystem::create("picture_sparks.plist");
    if (sparks) {
        sparks->setPosition(Vec2(160, 100));
        scene->addChild(sparks);
    }
    for (int i = 0; i < 60; ++i) Director::getInstance()->mainLoop(1.0f / 30);
    return scene;
}

void tearDown()
{
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FileUtils::getInstance()->restoreDefaults();
    AutoreleasePool::getInstance()->clear();
}
}  // namespace

static void BM_BusyFrameDrawn(benchmark::State& state)
{
    Renderer* renderer = Renderer::getInstance();
    if (!renderer) {
        state.SkipWithError("no EGL display: nothing is drawn on this machine");
        return;
    }
    busyScene(state.range(0) == 1);
    for (auto _ : state) {
        Director::getInstance()->mainLoop(1.0f / 30);
        Director::getInstance()->drawFrame();
        renderer->finish();
    }
    state.counters["draw_calls"] = double(renderer->getLastFrameDrawCalls());
    tearDown();
}
// 1: laid out as a board; 0: piled at random.
BENCHMARK(BM_BusyFrameDrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_BusyFrameNotDrawn(benchmark::State& state)
{
    busyScene(true);
    for (auto _ : state) Director::getInstance()->mainLoop(1.0f / 30);
    tearDown();
}
BENCHMARK(BM_BusyFrameNotDrawn)->Unit(benchmark::kMillisecond);

// The game launched on an HD frame and its first screen drawn: what the textures take.
static void BM_FirstScreenTextureMemory(benchmark::State& state)
{
    GLView* view = GLView::create();
    view->setFrameSize(640, 1136);
    Director::getInstance()->setOpenGLView(view);
    FileUtils::getInstance()->setResourceRoot(GILDMARCH_ASSETS_DIR);
    // The launch reads and writes its records: keep them out of the user's folder.
    FileUtils::getInstance()->setWritablePath("/tmp/gildmarch-render-bench/");
    GameApplication application;
    application.applicationDidFinishLaunching();
    for (int i = 0; i < 120; ++i) Director::getInstance()->mainLoop(1.0f / 30);
    for (auto _ : state) Director::getInstance()->drawFrame();
    state.counters["texture_bytes"] = double(TextureCache::getInstance()->getTotalBytes());
    std::printf("%s", TextureCache::getInstance()->getTextureMemoryReport().c_str());
    tearDown();
}
BENCHMARK(BM_FirstScreenTextureMemory)->Iterations(1);

BENCHMARK_MAIN();
