/*
 * Runs node timers, per-frame updates and a plain object's timer on the test clock and compares
 * the frames they ran in with frames counted by hand. A frame lasts 1/30 s, and work scheduled
 * between frames takes the next frame as its time 0, so 0.1 s is reached in the fourth frame.
 * Helper nodes record their ticks or run a hook, which lets a test unschedule, reschedule or
 * remove things from inside a running callback. Tests schedule first, then advance the clock, then
 * read the record.
 */
#include "SceneTestSupport.h"

#include "base/Log.h"

using namespace engine;
using namespace scenetest;

namespace {

class SchedulerTest : public SceneTest {};

// A node with a member selector, for the SEL_SCHEDULE form.
class TickingNode : public Node {
public:
    static TickingNode* create() { return createAutoreleased<TickingNode>(); }
    void tick(float dt)
    {
        frames.push_back(Director::getInstance()->getTotalFrames());
        times.push_back(dt);
        // The tick is recorded before the hook runs, so a hook already finds the current call in
        // frames.
        if (onTick) onTick();
    }
    std::vector<unsigned int> frames;
    std::vector<float> times;
    std::function<void()> onTick;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the runs after the first: 2 gives three runs, 0 gives one.
    unsigned int repeat;
    // Replaces the interval before the first run: interval 0.1 with delay 0.2 runs first at 0.2 s,
    // not at 0.3 s.
    float delay;
    std::vector<unsigned int> frames;  // after the scheduling frame, within 12 frames
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerRuns : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerRuns, InTheFramesTheirIntervalRepeatAndDelayGive)
{
    const TimerCase& c = GetParam();
    TickingNode* node = TickingNode::create();
    scene->addChild(node);
    // The expected frames count from here. An interval of 0.1 s is three frames past time 0, hence
    // 4, 7 and 10; a delay of 0.01 s is already passed by the first whole step, in frame 2.
    unsigned int start = frame();
    node->schedule(sel_schedule(TickingNode::tick), c.interval, c.repeat, c.delay);
    clock.advanceFrames(12);
    std::vector<unsigned int> relative;
    for (unsigned int f : node->frames) relative.push_back(f - start);
    EXPECT_EQ(relative, c.frames);
}

// The clock of a timer starts at 0 in the frame after it was scheduled.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerRuns,
    ::testing::Values(
        TimerCase{"EveryFrame", 0, Node::REPEAT_FOREVER, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        TimerCase{"EveryTenthOfASecond", 0.1f, Node::REPEAT_FOREVER, 0, {4, 7, 10}},
        TimerCase{"TwoRepeatsMakeThreeRuns", 0, 2, 0, {1, 2, 3}},
        TimerCase{"DelayThenInterval", 0.1f, 1, 0.2f, {7, 10}},
        TimerCase{"OnceAfterADelay", 0, 0, 0.01f, {2}},
        TimerCase{"OnceAtOnce", 0, 0, 0, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastRun)
{
    TickingNode* node = TickingNode::create();
    scene->addChild(node);
    node->schedule(sel_schedule(TickingNode::tick), 0.1f);
    // Seven frames hold the runs of frames 4 and 7. The first one also gets 0.1 s, because its
    // time counts from the timer's time 0 and not from the call to schedule, which would make it
    // 4/30 s.
    clock.advanceFrames(7);
    ASSERT_EQ(node->times.size(), 2u);
    EXPECT_NEAR(node->times[0], 0.1f, 1e-4);
    EXPECT_NEAR(node->times[1], 0.1f, 1e-4);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthersAndScheduleNewWork)
{
    Node* node = addNode();
    std::vector<std::string> record;
    node->schedule(
        [&](float) {
            record.push_back("first");
            // The callback goes on using its captures after this call, so the scheduler has to
            // keep the running function alive until it returns.
            node->unschedule("first");
            node->unschedule("second");
            // Scheduled in frame 1, this one first runs in frame 2, so three frames give it two
            // runs, while "second" is gone before its turn in frame 1.
            node->schedule([&](float) { record.push_back("added"); }, "added");
        },
        "first");
    node->schedule([&](float) { record.push_back("second"); }, "second");
    clock.advanceFrames(3);
    EXPECT_EQ(record, (std::vector<std::string>{"first", "added", "added"}));
}

TEST_F(SchedulerTest, RescheduleFromInsideItsOwnCallbackReplacesIt)
{
    Node* node = addNode();
    int runs = 0;
    // The function captures itself by reference to pass itself on, so this variable must outlive
    // the frames run below.
    std::function<void(float)> tick = [&](float) {
        ++runs;
        node->schedule(tick, "tick", 0.1f);
    };
    node->schedule(tick, "tick");
    clock.advanceFrames(1);
    EXPECT_EQ(runs, 1);
    clock.advanceFrames(3);  // the new one counts 0.1 s from the frame after
    EXPECT_EQ(runs, 1);
    // The replacement has its time 0 in frame 2 and reaches 0.1 s three frames later, in frame 5.
    clock.advanceFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, NodeThatRemovesAndReleasesItselfInItsOwnTimerSurvivesTheCall)
{
    TickingNode* node = TickingNode::create();
    scene->addChild(node);
    bool readAfterRemoval = false;
    node->onTick = [&]() {
        node->removeFromParent();  // the scene held the last reference
        // A second tick would find two recorded frames and set this back to false, so the flag
        // also shows that the removal ended the timer.
        readAfterRemoval = node->getParent() == nullptr && node->frames.size() == 1;
    };
    node->schedule(sel_schedule(TickingNode::tick));
    clock.advanceFrames(3);
    EXPECT_TRUE(readAfterRemoval);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A node whose per-frame update runs a test's hook.
class Updater : public Node {
public:
    static Updater* create() { return createAutoreleased<Updater>(); }
    void update(float) override
    {
        if (hook) hook();
    }
    std::function<void()> hook;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityAndCanUnscheduleEachOther)
{
    std::vector<int> order;
    Updater* a = Updater::create();
    Updater* b = Updater::create();
    Updater* c = Updater::create();
    for (Node* n : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)}) scene->addChild(n);
    a->hook = [&]() {
        order.push_back(1);
        c->unscheduleUpdate();
    };
    b->hook = [&]() { order.push_back(2); };
    c->hook = [&]() { order.push_back(3); };
    // Scheduled in an order that differs from the priorities, so the result can't come from
    // insertion order. Lower values run first: b, a, then c, which a takes out before its turn in
    // the very first frame.
    c->scheduleUpdateWithPriority(1);
    b->scheduleUpdateWithPriority(-5);
    a->scheduleUpdateWithPriority(0);
    clock.advanceFrames(2);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(SchedulerTest, UpdateAddedDuringTheUpdateStepRunsFromTheNextFrameInItsPriorityPlace)
{
    std::vector<std::string> order;
    Updater* first = Updater::create();
    Updater* added = Updater::create();
    scene->addChild(first);
    scene->addChild(added);
    first->hook = [&]() {
        order.push_back("first");
        added->scheduleUpdateWithPriority(-10);  // sorts before the one running now
    };
    added->hook = [&]() { order.push_back("added"); };
    first->scheduleUpdate();
    clock.advanceFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added", "first"}));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsElapsedTime)
{
    TickingNode* node = TickingNode::create();
    scene->addChild(node);
    node->schedule(sel_schedule(TickingNode::tick), 0.1f);
    clock.advanceFrames(2);  // 1/30 s counted
    node->pauseSchedulerAndActions();
    // Ten frames would be enough for several runs if the timer were still counting.
    clock.advanceFrames(10);
    EXPECT_TRUE(node->frames.empty());
    node->resumeSchedulerAndActions();
    unsigned int resumed = frame();
    clock.advanceFrames(3);
    ASSERT_EQ(node->frames.size(), 1u);
    // The timer stood at 1/30 s, so two more frames bring it to 0.1 s; starting over would have
    // taken four.
    EXPECT_EQ(node->frames[0], resumed + 2);
}

TEST_F(SchedulerTest, ScheduleOnAnOffStageNodeWaitsUntilItEnters)
{
    // The reference keeps the node alive over the frames in which no parent holds it.
    RefPtr<TickingNode> node = TickingNode::create();
    node->schedule(sel_schedule(TickingNode::tick));
    clock.advanceFrames(3);
    EXPECT_TRUE(node->frames.empty());
    scene->addChild(node);
    clock.advanceFrames(1);
    // One run and not four: the frames spent off stage are not made up for.
    EXPECT_EQ(node->frames.size(), 1u);
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNothingScheduled)
{
    Scheduler* scheduler = director()->getScheduler();
    Node* node = Node::create();
    node->schedule([](float) {}, "tick");
    node->scheduleUpdate();
    EXPECT_TRUE(scheduler->isScheduled("tick", node));
    // The node was never given a parent or kept in a RefPtr, so emptying the pool destroys it
    // while its timer and its update are still registered.
    AutoreleasePool::getInstance()->clear();
    clock.advanceFrames(2);  // would touch freed memory under the sanitizer
    SUCCEED();
}

TEST_F(SchedulerTest, PlainObjectTargetIsHeldUntilItsLastTimerIsDone)
{
    class Service : public Ref {
    public:
        explicit Service(bool* gone) : _gone(gone) {}
        ~Service() override { *_gone = true; }

    private:
        bool* _gone;  // not owned
    };
    bool gone = false;
    int calls = 0;
    Scheduler* scheduler = director()->getScheduler();
    auto* service = new Service(&gone);
    // Interval 0 with one repeat means two calls, in the next two frames. The callback doesn't
    // capture the service, so only the target argument ties the two together.
    scheduler->schedule([&](float) { ++calls; }, service, "poll", 0, 1, 0, false);
    service->release();  // its owner lets go; the scheduler still calls it
    EXPECT_FALSE(gone);
    clock.advanceFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gone);
    clock.advanceFrames(1);
    EXPECT_EQ(calls, 2);
    // The scheduler drops its reference within the frame of the last call, not a frame later.
    EXPECT_TRUE(gone);
}

TEST_F(SchedulerTest, InvalidTimesAreLoggedAndTakenAsZero)
{
    Node* node = addNode();
    int runs = 0;
    LogCapture logs;
    // With both times taken as zero and no repeats this is a timer that runs once, in the next
    // frame; the second frame below shows that it doesn't run again.
    node->schedule([&](float) { ++runs; }, "tick", std::nanf(""), 0, -1);
    EXPECT_TRUE(logs.containsSubstring("Scheduler: invalid interval"));
    EXPECT_TRUE(logs.containsSubstring("Scheduler: invalid delay"));
    clock.advanceFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, IsScheduledFollowsScheduleAndUnschedule)
{
    TickingNode* node = TickingNode::create();
    scene->addChild(node);
    node->scheduleOnce(sel_schedule(TickingNode::tick), 0.01f);
    EXPECT_TRUE(node->isScheduled(sel_schedule(TickingNode::tick)));
    // The delay is over in the second frame, and a timer that has used up its runs no longer
    // counts as scheduled.
    clock.advanceFrames(2);
    EXPECT_FALSE(node->isScheduled(sel_schedule(TickingNode::tick)));
    node->schedule(sel_schedule(TickingNode::tick));
    node->unscheduleAllSelectors();
    EXPECT_FALSE(node->isScheduled(sel_schedule(TickingNode::tick)));
}

}  // namespace
