/*
 * Times one 1/30 s director frame over a scene whose nodes run endless actions, with 50 and then
 * 500 nodes. The nodes and their actions are set up before the timed loop, which only steps the
 * main loop, so creating them is not measured. Odd nodes get the pulse and even ones the flight,
 * so 50 nodes split into 25 of each.
 */
#include <benchmark/benchmark.h>

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// The battle's busiest frames: every card icon pulses forever (spawned fade,
// scale and tint) while cards fly eased paths with delayed calls.
ActionInterval* iconPulse()
{
    return RepeatForever::create(Sequence::create(
        Spawn::create(FadeOut::create(1), ScaleTo::create(0.5f, 0.9f), TintTo::create(1, 0, 255, 255)),
        Spawn::create(FadeIn::create(1), ScaleTo::create(0.5f, 1.1f), TintTo::create(1, 255, 255, 255))));
}

ActionInterval* cardFlight(int* calls)
{
    // The second move undoes the first, (50, 10) then (-50, -10), so a node returns to its start
    // each round instead of drifting away.
    return RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(0.4f, Vec2(50, 10)), 2),
                                                  DelayTime::create(0.01f), CallFunc::create([calls] { ++*calls; }),
                                                  EaseInOut::create(MoveBy::create(0.4f, Vec2(-50, -10)), 2)));
}

void BM_FrameOfBattleAnimations(benchmark::State& state)
{
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 30);
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(i % 2 ? iconPulse() : cardFlight(&calls));
    }
    for (auto _ : state) director->mainLoop(1.0f / 30);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The flights hold a pointer to the local calls, so their actions must not run after this
    // function returns.
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameOfBattleAnimations)->Arg(50)->Arg(500);

BENCHMARK_MAIN();
