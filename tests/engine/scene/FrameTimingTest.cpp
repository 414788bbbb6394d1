/*
 * Checks which frame a piece of work runs in, and in what order within that frame, at 30 frames a
 * second. Each test starts work at a chosen moment, steps the clock by a set amount, then compares
 * recorded frame numbers, progress values or text lines with the expected ones. The node and scene
 * helpers carry a hook, so a test can start work from inside the update step or a scene's entry.
 * Callbacks write into the test's locals by reference, so those locals have to outlive the frames
 * that run them.
 */
#include <thread>

#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

class FrameTimingTest : public SceneTest {};

// Where in a frame an action is started.
enum class StartPoint { BetweenFrames, ActionCallback, NodeUpdate, TimedSelector, PostedFunction, SceneEnter };

// The first step of a delay only sets elapsed time to zero, and later steps add 1/30 s each. A
// delay of 0.1 therefore needs one step plus three, giving 4 frames, while 0.01 needs one plus
// one, giving 2. A zero delay is already complete at its first step, giving 1.
struct DelayCase {
    const char* name;
    StartPoint start;
    float delay;
    unsigned int framesUntilCall;  // counted from the frame the action was started in
};
// GoogleTest finds this overload by argument lookup and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

// A node that calls a hook from update(), for starting work inside the update step.
class UpdatingNode : public Node {
public:
    static UpdatingNode* create() { return createAutoreleased<UpdatingNode>(); }
    void update(float dt) override
    {
        // Calling an empty std::function throws, so a node without a hook skips the call.
        if (hook) hook(dt);
    }
    std::function<void(float)> hook;
};

class EnteringScene : public Scene {
public:
    static EnteringScene* create() { return createAutoreleased<EnteringScene>(); }
    void onEnter() override
    {
        // The base entry runs first, so the hook starts its work on a scene that has already
        // entered.
        Scene::onEnter();
        if (hook) hook();
    }
    std::function<void()> hook;
};

class DelayTiming : public FrameTimingTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTiming, CallComesTheGivenNumberOfFramesAfterTheStartFrame)
{
    const DelayCase& c = GetParam();
    Node* node = addNode();
    unsigned int startFrame = 0;
    // Zero stands for "not called yet" and is tested before the subtraction below, which is
    // unsigned and would wrap.
    unsigned int callFrame = 0;
    // Every start point except SceneEnter goes through this lambda. It reads the frame number when
    // it is invoked, not when it is handed over, so frames spent reaching the start point are not
    // counted.
    auto start = [&]() {
        startFrame = frame();
        node->runAction(CallAfter::create(c.delay, [&](Node*) { callFrame = frame(); }));
    };
    UpdatingNode* updating = UpdatingNode::create();
    scene->addChild(updating);
    switch (c.start) {
    case StartPoint::BetweenFrames:
        start();
        break;
    case StartPoint::ActionCallback:
        // The outer zero delay exists only to get inside an action callback, so the new action is
        // added while the node's actions are being stepped. It must not take its first step in
        // that same pass, or the count would be one lower.
        node->runAction(CallAfter::create(0, [&](Node*) { start(); }));
        break;
    case StartPoint::NodeUpdate:
        updating->hook = [&](float) {
            updating->hook = nullptr;
            start();
        };
        updating->scheduleUpdate();
        break;
    case StartPoint::TimedSelector:
        node->scheduleOnce([&](float) { start(); }, "start", 0);
        break;
    case StartPoint::PostedFunction:
        director()->getScheduler()->performFunctionInMainThread(start);
        break;
    case StartPoint::SceneEnter: {
        EnteringScene* next = EnteringScene::create();
        // The pointer is copied because it is local to this case block, while the hook belongs to
        // the scene. The delay runs on the entering scene, since the node belongs to the scene
        // being replaced.
        next->hook = [&, next]() {
            startFrame = frame();
            next->runAction(CallAfter::create(c.delay, [&](Node*) { callFrame = frame(); }));
        };
        director()->replaceScene(next);
        break;
    }
    }
    // The longest case needs four frames after its start, so ten also cover the frame spent
    // reaching the start point.
    clock.advanceFrames(10);
    ASSERT_NE(callFrame, 0u) << "never called";
    EXPECT_EQ(callFrame - startFrame, c.framesUntilCall);
}

// Between frames counts as the frame that just ended: the next frame takes the first step.
INSTANTIATE_TEST_SUITE_P(Frames, DelayTiming,
                         ::testing::Values(DelayCase{"BetweenFrames", StartPoint::BetweenFrames, 0.01f, 2},
                                           DelayCase{"InActionCallback", StartPoint::ActionCallback, 0.01f, 2},
                                           DelayCase{"InNodeUpdate", StartPoint::NodeUpdate, 0.01f, 2},
                                           DelayCase{"InTimedSelector", StartPoint::TimedSelector, 0.01f, 2},
                                           DelayCase{"InPostedFunction", StartPoint::PostedFunction, 0.01f, 2},
                                           DelayCase{"InSceneEnter", StartPoint::SceneEnter, 0.01f, 2},
                                           DelayCase{"ZeroDelayNextFrame", StartPoint::ActionCallback, 0, 1},
                                           DelayCase{"OneFrameExactly", StartPoint::ActionCallback, 1.0f / 30, 2},
                                           DelayCase{"TenthOfASecond", StartPoint::BetweenFrames, 0.1f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTimingTest, FirstStepSeesElapsedZeroThenEachFrameAddsItsTime)
{
    Node* node = addNode();
    // The test keeps its own reference, so the recorded updates can still be read after the node
    // has dropped the finished action.
    RefPtr<RecordingAction> action = RecordingAction::create(0.1f, nullptr, "a");
    node->runAction(action);
    // Four frames complete the action. The two extra ones would expose an update or a second stop
    // after the end.
    clock.advanceFrames(6);
    ASSERT_EQ(action->updates.size(), 4u);
    EXPECT_FLOAT_EQ(action->updates[0], 0.0f);
    EXPECT_NEAR(action->updates[1], 1.0f / 3, 1e-4);
    EXPECT_NEAR(action->updates[2], 2.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(action->updates[3], 1.0f);
    EXPECT_EQ(action->stops, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTimingTest, WholeSecondsTakeExactlyThirtyFramesAfterTheFirstStep)
{
    Node* node = addNode();
    unsigned int start = frame();
    unsigned int called = 0;
    // One step at zero plus 60 steps of 1/30 s gives 61. If the summed frame times fell short of
    // 2.0 at the last step, the call would slip to frame 62.
    node->runAction(CallAfter::create(2.0f, [&](Node*) { called = frame(); }));
    clock.advance(3);
    EXPECT_EQ(called - start, 61u);
}

// Leaves a line in the shared record when the pool destroys it.
class Trace : public Ref {
public:
    explicit Trace(std::vector<std::string>* record) : _record(record) {}
    // Writes through the raw pointer, so the vector must still exist when the pool drains.
    ~Trace() override { _record->push_back("pool drained"); }

private:
    std::vector<std::string>* _record;  // not owned
};

TEST_F(FrameTimingTest, OneFrameRunsActionsUpdatesByPriorityTimersPostedWorkThenDrainsThePool)
{
    std::vector<std::string> record;
    UpdatingNode* late = UpdatingNode::create();
    UpdatingNode* early = UpdatingNode::create();
    UpdatingNode* middle = UpdatingNode::create();
    // Children are added, and their updates scheduled, in the order 5, -1, 0. A sorted record
    // therefore has to come from the priorities and not from arrival.
    for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(middle)}) scene->addChild(n);
    late->hook = [&](float) { record.push_back("update priority 5"); };
    early->hook = [&](float) { record.push_back("update priority -1"); };
    middle->hook = [&](float) { record.push_back("update priority 0"); };
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-1);
    middle->scheduleUpdateWithPriority(0);
    // The timer sits on the node with priority 0, yet it is expected after the update with
    // priority 5: timers wait for all updates, not just their own node's.
    middle->schedule([&](float) { record.push_back("timer"); }, "timer");
    middle->runAction(CallAfter::create(0, [&](Node*) { record.push_back("action"); }));
    director()->getScheduler()->performFunctionInMainThread([&]() {
        // The object is autoreleased in the last recorded stage, so its line shows that the pool
        // drains after posted work in the same frame.
        record.push_back("posted");
        (new Trace(&record))->autorelease();
    });
    clock.advanceFrames(1);
    EXPECT_EQ(record, (std::vector<std::string>{"action", "update priority -1", "update priority 0",
                                                "update priority 5", "timer", "posted", "pool drained"}));
}

TEST_F(FrameTimingTest, AutoreleasedObjectLivesToTheEndOfItsFrame)
{
    std::vector<std::string> record;
    Node* node = addNode();
    node->scheduleOnce(
        [&](float) {
            (new Trace(&record))->autorelease();
            // Recorded after autorelease(), which shows that the call only defers destruction to
            // the drain.
            record.push_back("made");
        },
        "make", 0);
    node->scheduleOnce([&](float) { record.push_back("later in the same frame"); }, "after", 0);
    clock.advanceFrames(1);
    EXPECT_EQ(record, (std::vector<std::string>{"made", "later in the same frame", "pool drained"}));
}

TEST_F(FrameTimingTest, PostedFunctionsFromOtherThreadsRunOnTheMainThreadInTheFrameLoop)
{
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        // The workers only queue functions. The vector needs no lock because the functions that
        // append to it run on the main thread.
        workers.emplace_back([&]() {
            for (int j = 0; j < 25; ++j) {
                director()->getScheduler()->performFunctionInMainThread(
                    [&]() { ranOn.push_back(std::this_thread::get_id()); });
            }
        });
    }
    // Joining first puts all 4 x 25 = 100 functions in the queue before the frame starts, and a
    // std::thread destroyed while joinable would terminate the program.
    for (auto& worker : workers) worker.join();
    EXPECT_TRUE(ranOn.empty());
    clock.advanceFrames(1);
    ASSERT_EQ(ranOn.size(), 100u);
    for (auto id : ranOn) EXPECT_EQ(id, mainThread);
}

TEST_F(FrameTimingTest, FunctionPostedByAPostedFunctionWaitsForTheNextFrame)
{
    unsigned int inner = 0;
    // The outer function runs in frame start + 1 and the inner one in start + 2, so a function
    // that posts itself again runs once a frame instead of holding the frame up.
    director()->getScheduler()->performFunctionInMainThread([&]() {
        director()->getScheduler()->performFunctionInMainThread([&]() { inner = frame(); });
    });
    unsigned int start = frame();
    clock.advanceFrames(3);
    EXPECT_EQ(inner, start + 2);
}

}  // namespace
