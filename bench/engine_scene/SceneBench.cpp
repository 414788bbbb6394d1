// One frame of a busy scene, node churn and delayed calls, on the real
// director and frame loop.
#include <benchmark/benchmark.h>

#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using namespace engine;

namespace {

Scene* startScene()
{
    Director* director = Director::getInstance();
    Scene* scene = director->resetToStage({320, 568});
    director->mainLoop(TestClock::FRAME_SECONDS);
    return scene;
}

void BM_FrameOf2000AnimatedNodes(benchmark::State& state)
{
    Scene* scene = startScene();
    for (int i = 0; i < 2000; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 320), static_cast<float>(i % 568));
        scene->addChild(node);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, Vec2(20, 0)), FadeTo::create(0.3f, 100), MoveBy::create(0.5f, Vec2(-20, 0)),
            FadeTo::create(0.3f, 255))));
    }
    Director* director = Director::getInstance();
    director->mainLoop(TestClock::FRAME_SECONDS);  // first steps
    for (auto _ : state) director->mainLoop(TestClock::FRAME_SECONDS);
    director->reset();
}
BENCHMARK(BM_FrameOf2000AnimatedNodes)->Unit(benchmark::kMillisecond);

// n nodes spread over the given number of z-orders under one parent on
// stage, then the parent removed and everything destroyed.
void createAndDestroyNodes(benchmark::State& state, int zOrders)
{
    Scene* scene = startScene();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Node* parent = Node::create();
        scene->addChild(parent);
        for (int i = 0; i < count; ++i) parent->addChild(Node::create(), i % zOrders, i);
        parent->removeFromParent();
        AutoreleasePool::getInstance()->clear();
    }
    Director::getInstance()->reset();
}

void BM_CreateAndDestroyNodes(benchmark::State& state)
{
    createAndDestroyNodes(state, 7);
}
BENCHMARK(BM_CreateAndDestroyNodes)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The floor: one z-order, so every child is appended in order.
void BM_CreateAndDestroyNodesOneZOrder(benchmark::State& state)
{
    createAndDestroyNodes(state, 1);
}
BENCHMARK(BM_CreateAndDestroyNodesOneZOrder)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// 1,000 nodes each schedule one call 0.01 s ahead; two frames fire them all.
void BM_Fire1000DelayedCalls(benchmark::State& state)
{
    Scene* scene = startScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        nodes.push_back(node);
    }
    Director* director = Director::getInstance();
    long fired = 0;
    for (auto _ : state) {
        for (Node* node : nodes) node->scheduleOnce([&fired](float) { ++fired; }, "call", 0.01f);
        director->mainLoop(TestClock::FRAME_SECONDS);
        director->mainLoop(TestClock::FRAME_SECONDS);
    }
    if (fired != 1000L * static_cast<long>(state.iterations())) state.SkipWithError("not every call fired");
    director->reset();
}
BENCHMARK(BM_Fire1000DelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
