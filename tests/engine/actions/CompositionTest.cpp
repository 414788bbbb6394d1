/*
 * Checks how composite actions drive what they hold: order, hand-over at time boundaries, repeat
 * counts, speed and reversal. A test typically builds an action, starts it on the fixture's node
 * with run, steps time with frame, frames or runFor, then compares the node or a probe's records
 * with worked-out values. The first step after run sees elapsed 0, so runFor(0.25f, 0.25f) takes
 * two frames to reach 0.25 s. Unless a test resets it, the node starts at (10, 20) with rotation
 * 30.
 */
#include <string>
#include <vector>

#include "ActionWorld.h"
#include "ProbeAction.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveBy.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/Speed.h"
#include "actions/TintTo.h"

using namespace engine;

namespace {

// Frame times from ordinary to far longer than the whole action.
class SequenceAtFrameTime : public ActionWorld, public ::testing::WithParamInterface<float> {};

}  // namespace

// Every inner action starts once, ends with exactly one update(1) and one
// stop, in order, however many of them end inside one frame.
TEST_P(SequenceAtFrameTime, EachInnerActionEndsExactlyOnce)
{
    // Held by RefPtr so that the probes can still be read once the sequence is done with them. The
    // zero-length probe has to start, get update(1) and stop once like the timed ones. The four
    // add up to 0.45 s.
    std::vector<RefPtr<ProbeAction>> probes{ProbeAction::create(0.1f), ProbeAction::create(0.25f),
                                            ProbeAction::create(0), ProbeAction::create(0.1f)};
    std::vector<int> order;
    run(Sequence::create(probes[0].get(), CallFunc::create([&] { order.push_back(1); }), probes[1].get(),
                         probes[2].get(), CallFunc::create([&] { order.push_back(2); }), probes[3].get()));
    // The shortest frame time gives 39 × 1/30 = 1.3 s after the first step, well past 0.45 s. With
    // 10 s frames the second frame has to finish the whole sequence on its own.
    frames(40, GetParam());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    for (const auto& probe : probes) {
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->stops, 1);
        EXPECT_EQ(probe->finalUpdates(), 1);
        // The end must also be the last thing a probe hears: a stray update(0.5) after update(1)
        // would leave finalUpdates at 1 but fail here.
        EXPECT_EQ(probe->updates.back(), 1.0f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, SequenceAtFrameTime, ::testing::Values(1.0f / 30, 0.1f, 0.3f, 10.0f));

TEST_F(ActionWorld, SequenceHandsOverAtTheBoundary)
{
    std::vector<Vec2> seen;
    auto record = [&] { seen.push_back(node->getPosition()); };
    run(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create(record),
                         MoveBy::create(0.5f, Vec2(0, 100)), CallFunc::create(record)));
    // Halfway through the first move: x = 10 + 100 × 0.25 / 0.5 = 60, y still 20.
    runFor(0.25f, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(60, 20));
    frame(0.25f);  // 0.5 s: the first move ends, the call sees its end, the second starts
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vec2(110, 20));
    // The second move counts from where the first ended. At 0.75 s it is half done, so y = 20 + 50
    // = 70 while x stays at 110.
    frame(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 70));
    frame(0.25f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], Vec2(110, 120));
}

TEST_F(ActionWorld, SequenceOfOneActionIsThatAction)
{
    Sequence* one = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getDuration(), 0.5f);
    run(one);
    runFor(0.5f, 0.25f);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(ActionWorld, SequenceSkipsNullsAndRefusesAnEmptyList)
{
    LogCapture logs;
    // A trailing nullptr, as in argument lists closed by a terminator, is dropped without a log
    // line and isn't counted.
    Sequence* withTerminator = Sequence::create(DelayTime::create(1), nullptr);
    ASSERT_NE(withTerminator, nullptr);
    EXPECT_EQ(withTerminator->getActionCount(), 1u);
    EXPECT_TRUE(logs.lines().empty());
    // Once the null is skipped nothing is left, so create returns null and logs rather than
    // handing out an empty sequence.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_TRUE(logs.contains("Sequence: no actions to run"));
}

TEST_F(ActionWorld, SpawnRunsUnequalDurationsEachAtItsOwnPace)
{
    RefPtr<ProbeAction> longer = ProbeAction::create(1);
    RefPtr<ProbeAction> shorter = ProbeAction::create(0.5f);
    Spawn* spawn = Spawn::create(longer.get(), shorter.get());
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    run(spawn);
    // Progress is worked out for each member from its own duration: 0.25 s is 0.25 of the longer
    // probe but 0.25 / 0.5 = 0.5 of the shorter.
    runFor(0.25f, 0.25f);
    EXPECT_EQ(longer->updates.back(), 0.25f);
    EXPECT_EQ(shorter->updates.back(), 0.5f);
    frame(0.25f);
    EXPECT_EQ(shorter->updates.back(), 1.0f);
    EXPECT_EQ(shorter->stops, 1);
    // The shorter probe has by now had 0, 0.5 and 1. These two frames finish the longer one and
    // must not reach it.
    frames(2, 0.25f);
    EXPECT_EQ(shorter->updates.size(), 3u);  // nothing after its end
    EXPECT_EQ(longer->finalUpdates(), 1);
    EXPECT_EQ(longer->stops, 1);
}

// Card bomb icon: fade out 1 s with scale to 0.9 in 0.5 s and tint in 1 s.
TEST_F(ActionWorld, SpawnOfFadeScaleAndTint)
{
    run(Spawn::create(FadeOut::create(1), ScaleTo::create(0.5f, 0.9f), TintTo::create(1, 0, 255, 255)));
    runFor(0.5f, 0.25f);
    EXPECT_EQ(node->getScale(), 0.9f);
    // Opacity is a whole number and the fraction is cut off, not rounded: 255 × 0.5 = 127.5 gives
    // 127.
    EXPECT_EQ(node->getOpacity(), 127);
    frames(2, 0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(0, 255, 255));
}

namespace {

struct RepeatCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique in the table and made
    // of letters, digits and underscores.
    std::string name;
    float innerDuration;
    // 0 is a valid count: the repeat then ends without a single run of its inner action.
    unsigned int times;
    float frameTime;
};

// The rows differ in how runs fall into frames: one run spread over many frames, one run per
// frame, seven runs inside a single 5 s frame, runs without length, and no run.
const RepeatCase REPEAT_CASES[] = {
    {"Pulses", 0.5f, 8, 1.0f / 30},
    {"OneFramePerRun", 0.1f, 5, 0.1f},
    {"ManyRunsInOneFrame", 0.1f, 7, 5.0f},
    {"InstantRuns", 0, 4, 1.0f / 30},
    {"Zero", 0.1f, 0, 1.0f / 30},
};

class RepeatCounts : public ActionWorld, public ::testing::WithParamInterface<RepeatCase> {};

}  // namespace

TEST_P(RepeatCounts, CallsExactlyTimesAndMovesOnFromEachEnd)
{
    const RepeatCase& c = GetParam();
    int calls = 0;
    // From x = 0 the final position is 10 times the number of runs. A run that went back to the
    // first start position would show at once: eight pulses must end at 80, not at 10.
    node->setPosition(0, 0);
    run(Repeat::create(Sequence::create(MoveBy::create(c.innerDuration, Vec2(10, 0)),
                                        CallFunc::create([&] { ++calls; })),
                       c.times));
    // The longest case needs 8 × 0.5 = 4 s, and 199 steps of 1/30 s give over 6.6 s. The frames
    // left over would reveal a run too many.
    frames(200, c.frameTime);
    EXPECT_EQ(calls, static_cast<int>(c.times));
    EXPECT_EQ(node->getPositionX(), 10.0f * static_cast<float>(c.times));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatCounts, ::testing::ValuesIn(REPEAT_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionWorld, RepeatRestartsTheInnerActionForEachRun)
{
    RefPtr<ProbeAction> probe = ProbeAction::create(0.25f);
    run(Repeat::create(probe.get(), 3));
    // At 0.5 s the second run ends and the third starts in the same frame, which is why three
    // starts stand against two stops.
    runFor(0.5f, 0.25f);
    EXPECT_EQ(probe->starts, 3);
    EXPECT_EQ(probe->stops, 2);
    EXPECT_NEAR(probe->updates.back(), 0.0f, 1e-5);  // the third run at its start
    frames(2, 0.25f);
    EXPECT_EQ(probe->stops, 3);
    EXPECT_EQ(probe->finalUpdates(), 3);
}

TEST_F(ActionWorld, RepeatForeverKeepsItsRhythmWhateverTheFrameTime)
{
    int calls = 0;
    // The time left when a run ends is carried into the next one. If it were dropped, a 1.25 s
    // frame could end one run at most and the counts below would fall behind.
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    frame(1.25f);  // the first step sees elapsed 0
    EXPECT_EQ(calls, 0);
    frame(1.25f);  // 1.25 s: ends at 0.5 and 1.0
    EXPECT_EQ(calls, 2);
    frame(1.25f);  // 2.5 s: 1.5, 2.0 and 2.5
    EXPECT_EQ(calls, 5);
    frames(10, 0.25f);  // 5.0 s
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Card glow: turning 260° every 0.5 s, forever.
TEST_F(ActionWorld, RepeatForeverRotationAccumulates)
{
    // The fixture's rotation of 30 is cleared first. 1.25 s holds two and a half runs, so the
    // angle is 2.5 × 260 = 650: it grows past 360 and isn't folded back.
    node->setRotation(0);
    run(RepeatForever::create(RotateBy::create(0.5f, 260)));
    runFor(1.25f, 0.25f);
    EXPECT_NEAR(node->getRotation(), 650, 1e-3);
}

TEST_F(ActionWorld, RepeatForeverOfAnInstantRunsOnceAFrame)
{
    int calls = 0;
    // An inner action without length uses up no time, so a loop that ran until the frame's time
    // was spent would never end. The rule is one run per frame, counting the first frame with
    // elapsed 0.
    run(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionWorld, SpeedScalesFrameTime)
{
    Speed* fast = Speed::create(MoveBy::create(1, Vec2(100, 0)), 2);
    run(fast);
    // At speed 2, 0.25 s counts as 0.5 s of the move: 10 + 50 = 60.
    runFor(0.25f, 0.25f);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    // A new speed applies to later frames and keeps the progress already made: 0.5 s now counts as
    // 0.25 s, so x goes from 60 to 85.
    fast->setSpeed(0.5f);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 85.0f);
    // This frame brings 0.5 s of scaled time for the 0.25 s that remain, and the move must stop at
    // its end instead of passing it.
    frame(1);
    EXPECT_EQ(node->getPositionX(), 110.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

namespace {

struct ReverseCase {
    std::string name;
    // Builds a new action on each call, so tests don't share one that has already run.
    std::function<FiniteTimeAction*()> make;
};

const ReverseCase REVERSE_CASES[] = {
    {"MoveBy", [] { return MoveBy::create(1, Vec2(30, -20)); }},
    {"RotateBy", [] { return RotateBy::create(1, 720); }},
    {"SequenceOfMoves",
     [] { return Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 40))); }},
    {"SpawnUnequal",
     [] { return Spawn::create(MoveBy::create(1, Vec2(30, 0)), RotateBy::create(0.25f, 90)); }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(5, 5)), 3); }},
};

class ReverseReturns : public ActionWorld, public ::testing::WithParamInterface<ReverseCase> {};

}  // namespace

TEST_P(ReverseReturns, ActionThenItsReverseLeavesTheNodeWhereItWas)
{
    FiniteTimeAction* forward = GetParam().make();
    // The reverse is taken before the forward action has started, so it can rest on that action's
    // settings alone and not on anything read from a node.
    FiniteTimeAction* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    run(Sequence::create(forward, backward));
    // The longest pair lasts 2 s, so both halves are over by 3 s. The values below are the
    // fixture's starting position and rotation.
    runFor(3, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Actions, ReverseReturns, ::testing::ValuesIn(REVERSE_CASES),
                         [](const auto& info) { return info.param.name; });

TEST(Reverse, ActionsToAPointHaveNone)
{
    // One part without a reverse takes it away from the whole. MoveBy can be turned round, but
    // ScaleTo holds a goal and not the scale it will start from. The result is null, so a caller
    // has to check before using it.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), ScaleTo::create(1, 2))->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(ScaleTo::create(1, 2), 2)->reverse(), nullptr);
}

TEST_F(ActionWorld, RepeatForeverInsideASequenceIsLoggedAndRunsOnce)
{
    LogCapture logs;
    // The message is there before the first frame. Each move then counts once: 10 + 10 + 10 = 30,
    // and the sequence ends although it holds an endless action.
    run(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), RepeatForever::create(MoveBy::create(0.5f, Vec2(10, 0)))));
    EXPECT_TRUE(logs.contains("Sequence: a RepeatForever inside it never ends; it runs once"));
    frames(10, 0.25f);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
