#include <functional>
#include <string>

#include "ActionWorld.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/OrbitCamera.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"

using namespace engine;

namespace {

struct TimingCase {
    std::string name;
    std::function<FiniteTimeAction*(std::function<void()>)> make;
    unsigned int framesAfterStart;  // the call comes in frame N + this
};

const TimingCase TIMING_CASES[] = {
    {"CallAlone", [](auto call) { return CallFunc::create(call); }, 1},
    {"ZeroDelayThenCallRunsNextFrame",
     [](auto call) { return Sequence::create(DelayTime::create(0), CallFunc::create(call)); }, 1},
    {"StepRequestDelay", [](auto call) { return Sequence::create(DelayTime::create(0.01f), CallFunc::create(call)); },
     2},
    {"OneFrameDelay",
     [](auto call) { return Sequence::create(DelayTime::create(1.0f / 30), CallFunc::create(call)); }, 2},
    {"TenthOfASecond", [](auto call) { return Sequence::create(DelayTime::create(0.1f), CallFunc::create(call)); },
     4},
    {"OneSecond", [](auto call) { return Sequence::create(DelayTime::create(1.0f), CallFunc::create(call)); }, 31},
};

class CallTiming : public ActionWorld, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

// Started during frame N (here from a callback of another action, as game
// code does), an action takes its first step in frame N + 1 with elapsed 0
// and adds 1/30 s per frame from then on.
TEST_P(CallTiming, CallComesInTheExpectedFrame)
{
    unsigned int startFrame = 0;
    unsigned int callFrame = 0;
    int calls = 0;
    run(CallFunc::create([&] {
        startFrame = director()->getTotalFrames();
        run(GetParam().make([&] {
            ++calls;
            callFrame = director()->getTotalFrames();
        }));
    }));
    frames(40);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(callFrame, startFrame + GetParam().framesAfterStart);
}

INSTANTIATE_TEST_SUITE_P(Actions, CallTiming, ::testing::ValuesIn(TIMING_CASES),
                         [](const auto& info) { return info.param.name; });

// Two step requests whose delays end in the same frame both call there, in
// the order they were started.
TEST_F(ActionWorld, DelaysEndingInTheSameFrameCallInStartOrder)
{
    std::string order;
    auto request = [&](const char* name) {
        return Sequence::create(DelayTime::create(0.01f), CallFunc::create([&order, name] { order += name; }));
    };
    run(request("a"));
    run(request("b"));
    frame();
    EXPECT_EQ(order, "");
    frame();
    EXPECT_EQ(order, "ab");
}

// The battle's turn step: a delay of 0.01 s and a call with the step number.
TEST_F(ActionWorld, StepRequestPassesItsDataAndCanBeCancelled)
{
    struct Loop : Ref {
        void setNextState(Node*, void* data) { state = static_cast<int>(reinterpret_cast<intptr_t>(data)); }
        int state = -1;
    };
    RefPtr<Loop> loop(new Loop());
    loop->release();
    auto request = [&](int step) {
        return Sequence::create(DelayTime::create(0.01f),
                                CallFuncND::create(loop.get(), sel_callfuncND(Loop::setNextState),
                                                   reinterpret_cast<void*>(static_cast<intptr_t>(step))));
    };
    run(request(3));
    frames(2);
    EXPECT_EQ(loop->state, 3);
    run(request(4));
    frame();
    node->stopAllActions();
    frames(3);
    EXPECT_EQ(loop->state, 3);
}

// Tap feedback: scale to 1.2 in 0.1 s, then back to 1.0 in 0.1 s.
TEST_F(ActionWorld, TapFeedbackScalesUpAndBack)
{
    run(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
    const float expected[] = {1.0f, 1.0667f, 1.1333f, 1.2f, 1.1333f, 1.0667f, 1.0f};
    for (float scale : expected) {
        frame();
        EXPECT_NEAR(node->getScale(), scale, 1e-3);
    }
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Tab button press: x stays, y goes 1 → 1.3 in 0.15 s, then to 1.1 in 0.2 s.
TEST_F(ActionWorld, TabPressScalesOnlyTheHeight)
{
    run(Sequence::create(ScaleTo::create(0.15f, 1, 1.3f), ScaleTo::create(0.2f, 1, 1.1f)));
    frames(1 + 3);  // 0.1 s
    EXPECT_NEAR(node->getScaleY(), 1.2f, 1e-3);
    frames(8);  // 0.35 s
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_NEAR(node->getScaleY(), 1.1f, 1e-6);
}

TEST_F(ActionWorld, ActionsOfANodeOffStageWaitUntilItIsBack)
{
    int calls = 0;
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    RefPtr<Node> keep = node;
    node->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    frames(4);
    EXPECT_EQ(calls, 1);
}

// The card room chains on the running action tagged 1 by reading its time.
TEST_F(ActionWorld, TaggedActionShowsItsDurationAndElapsedTime)
{
    Action* wait = DelayTime::create(1);
    wait->setTag(1);
    run(wait);
    frames(1 + 15);
    auto* found = dynamic_cast<ActionInterval*>(node->getActionByTag(1));
    ASSERT_EQ(found, wait);
    EXPECT_EQ(found->getDuration(), 1.0f);
    EXPECT_NEAR(found->getElapsed(), 0.5f, 1e-4);
}

// Card turn: orbit 0° → 90° in 0.2 s, show the face, orbit 270° → 360° in
// 0.2 s. The face changes in the frame the first half ends, when the card
// is edge-on, and the second half starts from 270° in that same frame.
TEST_F(ActionWorld, CardTurnSwitchesFaceWhenEdgeOn)
{
    float angleAtSwitch = -1;
    run(Sequence::create(OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0),
                         CallFunc::create([&] { angleAtSwitch = node->getRotationY(); }),
                         OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0)));
    frames(1 + 3);  // 0.1 s
    EXPECT_NEAR(node->getRotationY(), 45, 1e-3);
    EXPECT_EQ(angleAtSwitch, -1);
    frames(3);  // 0.2 s
    EXPECT_EQ(angleAtSwitch, 90.0f);
    EXPECT_NEAR(node->getRotationY(), 270, 1e-3);
    frames(6);  // 0.4 s
    EXPECT_EQ(node->getRotationY(), 360.0f);
}
