/*
 * Runs callback actions and other instant actions on a node and checks what they call, what they
 * keep alive and what happens when a callback stops or removes its own node. Receiver records the
 * calls, and a table feeds one delayed-call test with selector and function forms. The later tests
 * build their sequences directly and step them with frame() and frames(). Their frame counts rest
 * on one rule: an action's first step sees elapsed 0, so a delay of 0.1 s at 1/30 s per frame ends
 * in the fourth frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "ActionWorld.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/CallFuncND.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/Hide.h"
#include "actions/MoveBy.h"
#include "actions/Place.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/ToggleVisibility.h"
#include "base/Log.h"
#include "base/String.h"

using namespace engine;

namespace {

// A game object whose member functions are named as callbacks.
class Receiver : public Ref {
public:
    void plain() { calls.push_back("plain"); }
    void withNode(Node* node) { calls.push_back("node"), nodes.push_back(node); }
    void withNodeAndData(Node* node, void* data)
    {
        calls.push_back("node+data");
        nodes.push_back(node);
        this->data = data;
    }
    void withObject(Ref* object)
    {
        calls.push_back("object");
        auto* text = dynamic_cast<String*>(object);
        // Copies the text, so it can be checked after the action has let go of the object. Null or
        // an object of another type leaves it empty.
        objectText = text ? text->getString() : "";
    }

    std::vector<std::string> calls;
    std::vector<Node*> nodes;
    void* data = nullptr;
    std::string objectText;
};

struct CallCase {
    // Also becomes the test's name suffix, so it must be unique and use only letters, digits and
    // underscores.
    std::string name;
    // Builds the action once the receiver exists. The common return type lets the four callback
    // classes share one table; only the node+data forms use the int pointer.
    std::function<FiniteTimeAction*(Receiver*, int* data)> make;
    // Must equal the string that the matching Receiver method records.
    std::string expectedCall;
    bool passesNode;
};

const CallCase CALL_CASES[] = {
    {"SelectorPlain", [](Receiver* r, int*) { return CallFunc::create(r, sel_callfunc(Receiver::plain)); }, "plain",
     false},
    {"SelectorNode", [](Receiver* r, int*) { return CallFuncN::create(r, sel_callfuncN(Receiver::withNode)); },
     "node", true},
    {"SelectorNodeData",
     [](Receiver* r, int* d) { return CallFuncND::create(r, sel_callfuncND(Receiver::withNodeAndData), d); },
     "node+data", true},
    {"SelectorObject",
     [](Receiver* r, int*) {
         return CallFuncO::create(r, sel_callfuncO(Receiver::withObject), String::create("Unlock"));
     },
     "object", false},
    {"FunctionPlain", [](Receiver* r, int*) { return CallFunc::create([r] { r->plain(); }); }, "plain", false},
    {"FunctionNode", [](Receiver* r, int*) { return CallFuncN::create([r](Node* n) { r->withNode(n); }); }, "node",
     true},
    {"FunctionNodeData",
     [](Receiver* r, int* d) {
         // The function forms capture a bare pointer and hold no reference, so the test's own
         // RefPtr has to keep the receiver alive.
         return CallFuncND::create([r](Node* n, void* p) { r->withNodeAndData(n, p); }, d);
     },
     "node+data", true},
    {"FunctionObject",
     [](Receiver* r, int*) {
         return CallFuncO::create([r](Ref* o) { r->withObject(o); }, String::create("Unlock"));
     },
     "object", false},
};

class CallVariants : public ActionWorld, public ::testing::WithParamInterface<CallCase> {};

}  // namespace

// A wait then a call, as the game's delayed callbacks are built: the call
// comes once, with the running node, the data pointer as given and the
// object still alive after the pool drained.
TEST_P(CallVariants, DelayedCallComesOnceWithItsArguments)
{
    const CallCase& c = GetParam();
    RefPtr<Receiver> receiver(new Receiver());
    // Drops the reference from new, which leaves the RefPtr as the test's only hold.
    receiver->release();
    int step = 7;
    run(Sequence::create(DelayTime::create(0.1f), c.make(receiver.get(), &step)));
    // Releases what the create() calls left in the pool. From here on the sequence, its call and
    // the string live only through the action running on the node.
    AutoreleasePool::getInstance()->clear();
    // The call is due in the fourth frame; the other six would show a second one.
    frames(10);
    ASSERT_EQ(receiver->calls, std::vector<std::string>{c.expectedCall});
    if (c.passesNode) {
        EXPECT_EQ(receiver->nodes, std::vector<Node*>{node.get()});
    }
    if (c.expectedCall == "node+data") {
        // Compares addresses, so the pointer itself must have come through, not merely an equal
        // value.
        EXPECT_EQ(receiver->data, &step);
    }
    if (c.expectedCall == "object") {
        EXPECT_EQ(receiver->objectText, "Unlock");
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, CallVariants, ::testing::ValuesIn(CALL_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionWorld, SelectorTargetAndObjectAreHeldWhileTheActionLives)
{
    Receiver* receiver = new Receiver();
    String* object = String::create("x");
    // Keeps the string past the end of the action, so that its count can still be read.
    object->retain();
    {
        RefPtr<CallFuncO> call = CallFuncO::create(receiver, sel_callfuncO(Receiver::withObject), object);
        // Takes away the pool's references. The string goes from 3 (pool, test, action) to 2, and
        // the receiver, never in the pool, has 2 from new and the action.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(receiver->retainCount(), 2u);
        EXPECT_EQ(object->retainCount(), 2u);
    }
    EXPECT_EQ(receiver->retainCount(), 1u);
    EXPECT_EQ(object->retainCount(), 1u);
    receiver->release();
    object->release();
}

// Two attempts lack the target and two have an empty function. Each gives null and logs one line,
// hence the four lines.
TEST_F(ActionWorld, MissingTargetOrFunctionGivesNoAction)
{
    LogCapture logs;
    EXPECT_EQ(CallFunc::create(nullptr, sel_callfunc(Receiver::plain)), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(CallFuncND::create(nullptr, sel_callfuncND(Receiver::withNodeAndData), nullptr), nullptr);
    EXPECT_EQ(CallFuncO::create(std::function<void(Ref*)>(), nullptr), nullptr);
    EXPECT_EQ(logs.lines().size(), 4u);
}

TEST_F(ActionWorld, StoppingTheNodeDropsAPendingDelayedCall)
{
    int calls = 0;
    run(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++calls; })));
    // This first step sees elapsed 0, so the 0.01 s delay is still open when the node is stopped.
    frame();
    node->stopAllActions();
    frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionWorld, CallbackThatStopsItsNodeEndsTheSequenceThere)
{
    std::vector<int> calls;
    run(Sequence::create(CallFunc::create([&] { calls.push_back(1); }),
                         CallFunc::create([&] {
                             calls.push_back(2);
                             node->stopAllActions();
                         }),
                         CallFunc::create([&] { calls.push_back(3); }), MoveBy::create(1, Vec2(100, 0))));
    // Four seconds in all, far beyond the one-second move, so an x still at the 10 from SetUp
    // proves that the move never began.
    frames(40, 0.1f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionWorld, CallbackMayRunNewActionsOnItsNode)
{
    int second = 0;
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             // The stop has to come before the new run(), or it would take the new
                             // sequence away as well.
                             node->stopAllActions();
                             run(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++second; })));
                         })));
    frames(4);  // elapsed 0.1: the first call runs and starts the second sequence
    EXPECT_EQ(second, 0);
    frame();  // the new sequence's first step
    EXPECT_EQ(second, 1);
}

TEST_F(ActionWorld, CallbackMayRemoveAndReleaseItsOwnNode)
{
    Node* parent = addNode();
    Node* child = addNode(parent);
    int after = 0;
    child->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                      CallFunc::create([&] { ++after; })));
    frames(3);  // from the first frame on, the parent holds the only reference
    // The checks use only the parent and the counter, because the child may already be destroyed.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // cleanup stopped the rest of the sequence
}

// An object an action holds whose destruction stops the action's own node,
// as a card that takes its sprite down with it.
class StopsOnDestruction : public Ref {
public:
    // The destructor calls the target, so the node must outlive this object.
    explicit StopsOnDestruction(Node* target) : _target(target) {}
    ~StopsOnDestruction() override { _target->stopAllActions(); }

private:
    Node* _target;  // not owned
};

TEST_F(ActionWorld, StoppingANodeWhoseActionHoldsItsOwnStopperIsSafe)
{
    auto* holder = new StopsOnDestruction(node);
    RefPtr<Ref> held(holder);
    holder->release();
    int calls = 0;
    // The lambda's copy of held is a second reference, which becomes the only one when held is
    // cleared below.
    run(Sequence::create(DelayTime::create(1), CallFunc::create([held, &calls] { ++calls; })));
    // A second action, so that the node has more than the sequence to drop when the nested stop
    // arrives.
    run(DelayTime::create(1));
    held = nullptr;  // the sequence's call holds the last reference
    frame();
    node->stopAllActions();  // releases the call, whose holder stops the node again
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(40, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionWorld, RemoveSelfTakesTheNodeOffItsParent)
{
    struct Case {
        bool cleanup;
        unsigned int actionsLeft;
    } cases[] = {{true, 0}, {false, 1}};
    for (const Case& c : cases) {
        // Keeps the child alive after it leaves its parent, so that its state can be read.
        RefPtr<Node> child = addNode();
        // Still running when the removal comes, it shows the difference: cleanup stops it and
        // leaves 0 actions, no cleanup leaves this 1.
        child->runAction(MoveBy::create(5, Vec2(1, 0)));
        child->runAction(RemoveSelf::create(c.cleanup));
        frame();
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(child->getNumberOfRunningActions(), c.actionsLeft) << "cleanup " << c.cleanup;
        // Without cleanup the move is still attached, so it is ended before the next case.
        child->stopAllActions();
    }
}

TEST_F(ActionWorld, VisibilityAndPlaceActionsApplyAtOnce)
{
    run(Sequence::create(Hide::create(), Place::create(Vec2(5, 6))));
    frame();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    // From hidden, the toggle shows the node, the reversed Show hides it and the last toggle shows
    // it again. A reverse that left it visible would end hidden.
    run(Sequence::create(ToggleVisibility::create(), Show::create()->reverse(), ToggleVisibility::create()));
    frame();
    EXPECT_TRUE(node->isVisible());
}

// Each node runs its own copy: a clone is not started and shares nothing
// with the action it came from.
TEST_F(ActionWorld, CloneRunsIndependently)
{
    Node* other = addNode();
    // Both sequences count here, since the cloned callback refers to the same variable.
    int calls = 0;
    Sequence* original = Sequence::create(MoveBy::create(1, Vec2(100, 0)), CallFunc::create([&] { ++calls; }));
    run(original);
    // Elapsed 0, then 0.5, so the original is halfway when it is cloned.
    frames(2, 0.5f);
    Action* copy = original->clone();
    ASSERT_NE(copy, original);
    other->runAction(copy);
    // The original reaches 1 s and ends at 10 + 100 = 110, with its call made.
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 110.0f);
    EXPECT_EQ(other->getPositionX(), 0.0f);  // its first step sees elapsed 0
    // The copy goes through 0.5 and 1 s and makes the second call.
    frames(2, 0.5f);
    EXPECT_EQ(other->getPositionX(), 100.0f);
    EXPECT_EQ(calls, 2);
}
