/*
 * Tests how the action manager steps, holds, pauses and drops actions while the fixture's clock
 * plays frames. Much of it concerns callbacks that run in the middle of a step and there remove,
 * move or stop the very node or action being stepped. Destruction counters, reference counts and
 * recorded updates then show, after the frame, who still held what. Actions that are inspected
 * after their end are kept in a RefPtr, because the manager lets go of them.
 */
#include "SceneTestSupport.h"

#include "base/Log.h"

using namespace engine;
using namespace scenetest;

namespace {

class ActionManagerTest : public SceneTest {};

// Counts destructions in a static member, since a destroyed node cannot be asked. Tests that use
// it set the counter to 0 first.
class CountedNode : public Node {
public:
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    ~CountedNode() override { ++destroyed; }
    static int destroyed;
};
int CountedNode::destroyed = 0;

// What an action's own callback does to its node.
struct SelfCase {
    const char* name;
    // Receives the node whose action is running and a second node on the stage that can serve as a
    // new parent.
    std::function<void(Node* self, Node* elsewhere)> act;
    bool destroyedAfterFrame;
    unsigned int parentCountOfElsewhere;
};
void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because the fixture already is a test class;
// TestWithParam would bring in a second test base.
class ActionCallbackOnItsOwnNode : public ActionManagerTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(ActionCallbackOnItsOwnNode, LeavesTheNodeAliveForTheRestOfTheStep)
{
    const SelfCase& c = GetParam();
    CountedNode::destroyed = 0;
    Node* elsewhere = addNode();
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    // create() leaves a reference with the autorelease pool, which is dropped by the end of the
    // frame. Only then does the count of 1 show that the scene is the sole owner.
    clock.advanceFrames(1);  // the scene's reference is the only one now
    ASSERT_EQ(node->retainCount(), 1u);
    int touchedAfter = -1;
    node->runAction(CallAfter::create(0, [&](Node* self) {
        c.act(self, elsewhere);
        touchedAfter = self->getTag();  // still a valid object here
    }));
    // Still has almost five seconds to run when the callback fires, so there is a second action
    // that the node can keep or lose.
    node->runAction(CallAfter::create(5, [](Node*) {}));
    clock.advanceFrames(1);
    EXPECT_EQ(touchedAfter, -1);
    EXPECT_EQ(CountedNode::destroyed, c.destroyedAfterFrame ? 1 : 0);
    EXPECT_EQ(elsewhere->getChildrenCount(), c.parentCountOfElsewhere);
    // Steps whatever the manager still has, so an entry left behind for a destroyed node would be
    // touched here.
    clock.advanceFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionCallbackOnItsOwnNode,
    ::testing::Values(
        SelfCase{"RemovesItselfWithCleanup", [](Node* self, Node*) { self->removeFromParent(); }, true, 0},
        // Without cleanup the other action keeps the node (paused, off stage).
        SelfCase{"RemovesItselfWithoutCleanup", [](Node* self, Node*) { self->removeFromParentAndCleanup(false); },
                 false, 0},
        SelfCase{"MovesToAnotherParent",
                 [](Node* self, Node* elsewhere) {
                     // Removing the node gives up the old parent's reference, so the callback
                     // holds its own until the new parent has taken one.
                     self->retain();
                     self->removeFromParentAndCleanup(false);
                     elsewhere->addChild(self);
                     self->release();
                 },
                 false, 1},
        SelfCase{"StopsAllItsActions", [](Node* self, Node*) { self->stopAllActions(); }, false, 0},
        SelfCase{"StopsAllThenRemoves",
                 [](Node* self, Node*) {
                     // Drops the actions first and then the parent, so both owners let go inside
                     // the callback. The node must still last until the callback returns and be
                     // gone after the frame.
                     self->stopAllActions();
                     self->removeFromParent();
                 },
                 true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionManagerTest, MovedNodeKeepsRunningItsActionsOnTheNewParent)
{
    Node* node = addNode();
    Node* elsewhere = addNode();
    // Runs for a whole second, about 30 frames, so it cannot end within the three frames played
    // here.
    RefPtr<RecordingAction> move = RecordingAction::create(1, nullptr, "move");
    node->runAction(move);
    node->runAction(CallAfter::create(0, [&](Node* self) {
        self->retain();
        self->removeFromParentAndCleanup(false);
        elsewhere->addChild(self);
        self->release();
    }));
    clock.advanceFrames(3);
    // One update per frame: the move happens in the first frame, and changing the parent costs the
    // action no step.
    EXPECT_EQ(move->updates.size(), 3u);
    EXPECT_EQ(node->getParent(), elsewhere);
}

TEST_F(ActionManagerTest, TargetIsHeldWhileItHasActions)
{
    CountedNode::destroyed = 0;
    CountedNode* node = CountedNode::create();
    // The node has no parent, so once the pool's reference is gone the action manager's hold is
    // all that keeps it alive.
    node->runAction(CallAfter::create(1, [](Node*) {}));
    clock.advanceFrames(1);
    EXPECT_EQ(CountedNode::destroyed, 0);
    // Outside a step the hold ends at once: the node is destroyed within this call, and the
    // pointer must not be used afterwards.
    node->stopAllActions();
    EXPECT_EQ(CountedNode::destroyed, 1);
}

TEST_F(ActionManagerTest, TagsFindCountAndStopActions)
{
    Node* node = addNode();
    Action* first = node->runAction(CallAfter::create(1, [](Node*) {}));
    first->setTag(7);
    Action* second = node->runAction(CallAfter::create(1, [](Node*) {}));
    second->setTag(7);
    node->runAction(CallAfter::create(1, [](Node*) {}))->setTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), first);
    // Stops one match only, the one started first. The second action with tag 7 is then found by
    // the same lookup, and the count goes from 3 to 2.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), second);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAction(second);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
}

TEST_F(ActionManagerTest, StopRunsOnceWhetherTheActionEndsOrIsRemoved)
{
    Node* node = addNode();
    // Three ways to end: this one runs out in its first frame, the next is stopped between frames,
    // and the last is stopped by another action's callback during a step. Each must see stop()
    // exactly once.
    RefPtr<RecordingAction> ends = RecordingAction::create(0, nullptr, "ends");
    RefPtr<RecordingAction> removed = RecordingAction::create(5, nullptr, "removed");
    RefPtr<RecordingAction> removedByAnother = RecordingAction::create(5, nullptr, "self");
    node->runAction(ends);
    node->runAction(removed);
    node->runAction(removedByAnother);
    clock.advanceFrames(1);
    node->stopAction(removed);
    node->runAction(CallAfter::create(0, [&](Node* self) { self->stopAction(removedByAnother); }));
    clock.advanceFrames(3);
    EXPECT_EQ(ends->stops, 1);
    EXPECT_EQ(removed->stops, 1);
    EXPECT_EQ(removedByAnother->stops, 1);
    // The callback action has ended as well, so the node's list is empty.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionStoppingItselfDuringItsStepIsStoppedAfterTheStep)
{
    // An action whose update stops all actions of its target: stop() must not
    // run while its own update is still on the stack.
    class SelfStopping : public ActionInterval {
    public:
        static SelfStopping* create()
        {
            auto* action = new SelfStopping();
            action->initWithDuration(1);
            action->autorelease();
            return action;
        }
        SelfStopping* clone() const override { return create(); }
        void update(float) override
        {
            // Set for as long as update() is on the stack; stop() copies it and so records whether
            // it was called from within.
            inUpdate = true;
            _target->stopAllActions();
            removedSeenInStep = Director::getInstance()->getActionManager()->isCurrentActionRemoved();
            // Read after stopAllActions() to show that the action still has its target for the
            // rest of its update.
            targetAfterStop = _target;
            inUpdate = false;
        }
        void stop() override
        {
            stoppedInsideUpdate = inUpdate;
            ++stops;
            ActionInterval::stop();
        }
        bool inUpdate = false;
        bool stoppedInsideUpdate = false;
        Node* targetAfterStop = nullptr;
        bool removedSeenInStep = false;
        int stops = 0;
    };
    Node* node = addNode();
    RefPtr<SelfStopping> action = SelfStopping::create();
    node->runAction(action);
    // The second frame shows that the removed action is neither stepped nor stopped again.
    clock.advanceFrames(2);
    EXPECT_EQ(action->stops, 1);
    EXPECT_FALSE(action->stoppedInsideUpdate);
    EXPECT_EQ(action->targetAfterStop, node);
    EXPECT_TRUE(action->removedSeenInStep);
    // The mark belongs to the action being stepped, so it is gone once the step is over.
    EXPECT_FALSE(director()->getActionManager()->isCurrentActionRemoved());
}

TEST_F(ActionManagerTest, RunningTheSameActionTwiceIsRefused)
{
    Node* node = addNode();
    Node* other = addNode();
    Action* action = node->runAction(CallAfter::create(1, [](Node*) {}));
    LogCapture logs;
    // The refusal must leave the action with its first node, and the second node must not end up
    // with an entry for it.
    other->runAction(action);
    EXPECT_TRUE(logs.contains("ActionManager::addAction: the action is already running"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, FinishedActionMayRunAgain)
{
    Node* node = addNode();
    // The RefPtr keeps the action alive between the two runs, when the manager no longer holds it.
    RefPtr<RecordingAction> action = RecordingAction::create(0, nullptr, "again");
    node->runAction(action);
    clock.advanceFrames(1);
    node->runAction(action);
    clock.advanceFrames(1);
    EXPECT_EQ(action->updates.size(), 2u);
    EXPECT_EQ(action->stops, 2);
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsActionsWithoutStepping)
{
    Node* node = addNode();
    RefPtr<RecordingAction> action = RecordingAction::create(1, nullptr, "a");
    node->runAction(action);
    clock.advanceFrames(2);
    node->pauseSchedulerAndActions();
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(node));
    clock.advanceFrames(5);
    EXPECT_EQ(action->updates.size(), 2u);
    // Actions added while paused wait too.
    RefPtr<RecordingAction> added = RecordingAction::create(1, nullptr, "b");
    // The pause belongs to the target and not to single actions, so a newcomer waits with the rest
    // and takes its first step after the resume.
    node->runAction(added);
    clock.advanceFrames(1);
    EXPECT_TRUE(added->updates.empty());
    node->resumeSchedulerAndActions();
    clock.advanceFrames(1);
    EXPECT_EQ(action->updates.size(), 3u);
    EXPECT_EQ(added->updates.size(), 1u);
}

TEST_F(ActionManagerTest, ActionsOfAnOffStageNodeWaitForItToEnter)
{
    // Not yet in any scene. The action manager keeps the node alive over the three frames, since
    // the action runs on it.
    Node* node = Node::create();
    RefPtr<RecordingAction> action = RecordingAction::create(1, nullptr, "a");
    node->runAction(action);
    clock.advanceFrames(3);
    EXPECT_TRUE(action->updates.empty());
    scene->addChild(node);
    clock.advanceFrames(1);
    ASSERT_EQ(action->updates.size(), 1u);
    // The first update is at 0, so the frames spent waiting off stage do not count as elapsed
    // time.
    EXPECT_FLOAT_EQ(action->updates[0], 0.0f);
}

TEST_F(ActionManagerTest, InvalidDurationIsLoggedAndTakenAsZero)
{
    LogCapture logs;
    RefPtr<RecordingAction> action = RecordingAction::create(-2, nullptr, "bad");
    EXPECT_TRUE(logs.containsSubstring("ActionInterval: invalid duration"));
    EXPECT_FLOAT_EQ(action->getDuration(), 0);
    Node* node = addNode();
    node->runAction(action);
    clock.advanceFrames(1);
    // With no duration to divide by, the action goes straight to its end: a single update with 1.
    EXPECT_EQ(action->updates, (std::vector<float>{1.0f}));
}

TEST_F(ActionManagerTest, StepsActionsInTheOrderTheyWereStarted)
{
    std::vector<std::string> record;
    Node* a = addNode();
    Node* b = addNode();
    // Steps go target by target, in the order in which the targets got their first action. So b2
    // runs before a1 although it was started later, because b came first.
    b->runAction(RecordingAction::create(0, &record, "b1"));
    a->runAction(RecordingAction::create(0, &record, "a1"));
    b->runAction(RecordingAction::create(0, &record, "b2"));
    clock.advanceFrames(1);
    unsigned int f = frame();
    std::string at = " frame " + std::to_string(f);
    EXPECT_EQ(record, (std::vector<std::string>{"b1" + at, "b2" + at, "a1" + at}));
}

}  // namespace
