/*
 * Checks the node tree: child order, adding and removing, enter and exit, cleanup, ownership,
 * inherited opacity and colour, and setters that refuse bad values. Most tests hang nodes below
 * the running scene, change the tree and read it back through tags, retain counts or captured log
 * lines. ProbeNode writes its lifecycle calls into a vector owned by the test and counts
 * destructions in a static that outlives single tests. Newly created nodes are also held by the
 * autorelease pool, so tests about lifetime clear the pool or retain a node explicitly.
 */
#include "SceneTestSupport.h"

#include "base/Log.h"

#include <algorithm>
#include <map>
#include <random>

using namespace engine;
using namespace scenetest;

namespace {

class NodeTreeTest : public SceneTest {};

// Counts destructions, and records enter/exit/cleanup calls.
class ProbeNode : public Node {
public:
    static ProbeNode* create(std::vector<std::string>* record = nullptr, std::string name = "")
    {
        // Record and name are set only after creation; a call noted before that would find a null
        // record and be dropped.
        auto* node = createAutoreleased<ProbeNode>();
        node->_record = record;
        node->_name = std::move(name);
        return node;
    }
    ~ProbeNode() override { ++destroyed; }
    void onEnter() override
    {
        // Noted before the base call, so the node's own line precedes anything the base call sets
        // off in its children.
        note("enter");
        Node::onEnter();
    }
    void onExit() override
    {
        // The base call comes first here, so lines from children that exit within it land before
        // this node's own line.
        Node::onExit();
        note("exit");
    }
    void cleanup() override
    {
        note("cleanup");
        Node::cleanup();
    }
    // Shared by all instances and never reset by the class, so a test that reads it has to zero it
    // first.
    static int destroyed;

private:
    void note(const char* what)
    {
        if (_record) _record->push_back(_name + " " + what);
    }
    std::vector<std::string>* _record = nullptr;  // not owned
    std::string _name;
};
int ProbeNode::destroyed = 0;

// Tags stand in for pointers so that expected orders can be written as plain numbers. Reading the
// children here also settles any order still pending.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTreeTest, ChildrenAreOrderedByZOrderThenArrival)
{
    Node* parent = addNode();
    // Tags number the arrivals. The z-orders 0, -3, 5, 0, -3 put 2 and 5 first, then 1 and 4, then
    // 3, with ties kept in arrival order.
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -3, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -3, 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 4, 3}));
}

TEST_F(NodeTreeTest, ReorderToTheSameZOrderMovesTheChildAfterItsEquals)
{
    Node* parent = addNode();
    for (int tag = 1; tag <= 4; ++tag) parent->addChild(Node::create(), 0, tag);
    // An unchanged z-order is not a no-op: the child counts as newly arrived and goes behind its
    // equals.
    parent->reorderChild(parent->getChildByTag(2), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 3, 4, 2}));
    parent->getChildByTag(1)->setZOrder(0);  // the setter re-layers through the parent
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 4, 2, 1}));
    parent->reorderChild(parent->getChildByTag(4), -1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 3, 2, 1}));
    // Sorting an order that is already settled must leave ties where they are.
    parent->sortAllChildren();
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 3, 2, 1}));
}

// Adding and re-layering only mark the order unsettled; the next reader sees
// the order a sorted insert at every change would have kept.
TEST_F(NodeTreeTest, LazilySettledOrderIsTheOrderKeptAtEveryChange)
{
    Node* parent = addNode();
    // A simple model that is kept sorted at every change, to compare with the order the parent
    // settles only when read.
    std::vector<std::pair<int, int>> expected;  // (z-order, tag), in child order
    // Pointers to removed children stay in the map but are not used again: tags are not reused,
    // and a removed tag is no longer in the model to be picked.
    std::map<int, Node*> nodes;
    // Inserts before the first entry with a greater z, which is behind all equals. Placing z 0
    // among -1, 0, 0, 2 puts it just before the 2.
    auto placeLast = [&expected](int z, int tag) {
        auto after = std::find_if(expected.begin(), expected.end(), [z](const auto& entry) { return entry.first > z; });
        expected.insert(after, {z, tag});
    };
    // A fixed seed makes a failing step repeatable. The generator's sequence is set by the C++
    // standard, and plain remainders avoid the distributions, whose results differ between
    // libraries.
    std::mt19937 random(7);
    int nextTag = 0;
    for (int step = 1; step <= 400; ++step) {
        // Only five values, -2 to 2, so ties are frequent; ties are where a wrong order would
        // show.
        const int z = static_cast<int>(random() % 5) - 2;
        const unsigned int action = random() % 4;
        // Half the draws add, a quarter re-layer and a quarter remove, so the list tends to grow.
        // An empty list forces an addition, which also keeps the remainder by its size from
        // dividing by zero.
        if (action < 2 || expected.empty()) {
            Node* child = Node::create();
            nodes[nextTag] = child;
            parent->addChild(child, z, nextTag);
            placeLast(z, nextTag++);
        } else {
            const auto picked = expected.begin() + static_cast<long>(random() % expected.size());
            const int tag = picked->second;
            // The tag is copied out first because erasing invalidates the iterator. Erasing before
            // placing again makes a re-layered child lose its old place even when z is unchanged.
            expected.erase(picked);
            if (action == 2) {
                parent->reorderChild(nodes[tag], z);
                placeLast(z, tag);
            } else {
                parent->removeChild(nodes[tag], true);
            }
        }
        if (step % 9 != 0) continue;  // let changes pile up between reads
        std::vector<int> tags;
        for (const auto& entry : expected) tags.push_back(entry.second);
        ASSERT_EQ(tagsOf(parent), tags) << "after step " << step;
    }
}

TEST_F(NodeTreeTest, AddChildKeepsTheChildsOwnZOrderAndTagUnlessGiven)
{
    Node* parent = addNode();
    Node* child = Node::create();
    child->setZOrder(7);
    child->setTag(9);
    // Without z-order and tag arguments, addChild must not overwrite the 7 and 9 the child already
    // carries.
    parent->addChild(child);
    EXPECT_EQ(child->getZOrder(), 7);
    EXPECT_EQ(parent->getChildByTag(9), child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(10), nullptr);
}

TEST_F(NodeTreeTest, RefusedAdditionsAreLoggedAndChangeNothing)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = addNode();
    // Capture starts after the valid additions, so the four lines counted below belong to the four
    // refused calls.
    LogCapture logs;
    other->addChild(child);       // already has a parent
    child->addChild(parent);      // would make a loop
    parent->addChild(parent);     // itself
    parent->addChild(nullptr);
    EXPECT_EQ(logs.lines().size(), 4u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, EnterGoesParentFirstAndExitChildrenFirst)
{
    std::vector<std::string> record;
    ProbeNode* parent = ProbeNode::create(&record, "parent");
    // The parent is not running yet, so this adds no line to the record. Both nodes enter when the
    // parent joins the running scene.
    parent->addChild(ProbeNode::create(&record, "child"));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    // Without cleanup, so the record holds only enter and exit lines.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(record, (std::vector<std::string>{"parent enter", "child enter", "child exit", "parent exit"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsActionsAndSchedulesOfTheWholeSubtree)
{
    Node* parent = addNode();
    // Keeps the parent, and through it the child, alive after the removal so the child can still
    // be questioned.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    // Action and timer sit on the child while only the parent is removed, so the cleanup has to
    // reach descendants.
    child->runAction(CallAfter::create(5, [](Node*) {}));
    child->schedule([](float) {}, "tick", 0.5f);
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    parent->release();
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesActionsAndSchedulesUntilReentry)
{
    Node* node = addNode();
    int ticks = 0;
    float lastT = -1;
    RefPtr<RecordingAction> action = RecordingAction::create(1.0f, nullptr, "move");
    node->runAction(action);
    node->schedule([&](float) { ++ticks; }, "tick");
    clock.advanceFrames(3);
    ASSERT_EQ(ticks, 3);
    // Three steps gave 0, 1/30 and 2/30, so this is 2/30. With a duration of 1 s, progress equals
    // elapsed seconds.
    lastT = action->updates.back();

    // The pool drains each frame, so without this reference the node would be destroyed while it
    // has no parent.
    node->retain();
    node->removeFromParentAndCleanup(false);
    clock.advanceFrames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FLOAT_EQ(action->updates.back(), lastT);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(node->isScheduled("tick"));

    Node* elsewhere = addNode();
    elsewhere->addChild(node);
    node->release();
    clock.advanceFrames(1);
    EXPECT_EQ(ticks, 4);
    // Progress goes on from where it stopped: neither the ten frames outside the tree nor a fresh
    // zero step count.
    EXPECT_NEAR(action->updates.back(), lastT + 1.0f / 30, 1e-4);
}

TEST_F(NodeTreeTest, DestroyedParentClearsItsChildrensParentPointers)
{
    // Never added to the scene, so the pool holds the only reference and clearing it destroys the
    // parent.
    Node* parent = Node::create();
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    AutoreleasePool::getInstance()->clear();  // the parent goes; the child is still held
    EXPECT_EQ(child->getParent(), nullptr);
    // The child had references from the pool, the parent and this test. The first two are gone,
    // which also shows that the parent released it.
    EXPECT_EQ(child->retainCount(), 1u);
    child->release();
}

TEST_F(NodeTreeTest, RemoveAllChildrenDetachesAndReleasesEveryChild)
{
    std::vector<std::string> record;
    Node* parent = addNode();
    ProbeNode::destroyed = 0;
    parent->addChild(ProbeNode::create(&record, "a"));
    parent->addChild(ProbeNode::create(&record, "b"));
    // Drops the pool's references, leaving the parent's as the only ones, so removal destroys both
    // children at once and the count can be checked without stepping a frame.
    AutoreleasePool::getInstance()->clear();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(ProbeNode::destroyed, 2);
    // Each child finishes its exit and cleanup before the next one starts, rather than all exiting
    // first.
    EXPECT_EQ(record, (std::vector<std::string>{"a enter", "b enter", "a exit", "a cleanup", "b exit", "b cleanup"}));
}

TEST_F(NodeTreeTest, RemoveChildByTagWithNoSuchChildIsLogged)
{
    Node* parent = addNode();
    LogCapture logs;
    parent->removeChildByTag(42);
    EXPECT_TRUE(logs.contains("Node::removeChildByTag: no child with tag 42"));
}

TEST_F(NodeTreeTest, ExitCallbackThatRemovesSiblingsDoesNotBreakTheWalk)
{
    // A child whose exit removes its next sibling: the walk skips what is gone.
    class RemovingSibling : public Node {
    public:
        static RemovingSibling* create() { return createAutoreleased<RemovingSibling>(); }
        void onExit() override
        {
            Node::onExit();
            // The last child is the sibling with tag 2. The count check keeps this node from
            // removing itself once it is the only one left.
            if (_parent && _parent->getChildrenCount() > 1) _parent->getChildren().back()->removeFromParent();
        }
    };
    Node* parent = addNode();
    parent->retain();
    parent->addChild(RemovingSibling::create(), 0, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1}));
    EXPECT_FALSE(parent->getChildByTag(1)->isRunning());
    parent->release();
}

// With cascading on, the displayed value is child x parent / 255 without the fraction: 200 x 100 /
// 255 = 78.4 gives 78. With it off, the child's own 200 stays.
struct OpacityCase {
    const char* name;
    bool parentCascades;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    uint8_t displayed;
};
void PrintTo(const OpacityCase& c, std::ostream* os) { *os << c.name; }

class CascadeOpacity : public NodeTreeTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(CascadeOpacity, ChildShowsItsOpacityTimesTheParentsOnlyWhenTheParentCascades)
{
    const OpacityCase& c = GetParam();
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(c.parentCascades);
    parent->setOpacity(c.parentOpacity);
    child->setOpacity(c.childOpacity);
    EXPECT_EQ(child->getDisplayedOpacity(), c.displayed);
    child->removeFromParent();
    // Once detached, no parent factor applies, so the child shows its own opacity again without a
    // new call to the setter.
    EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity);
}

INSTANTIATE_TEST_SUITE_P(Nodes, CascadeOpacity,
                         ::testing::Values(OpacityCase{"Off", false, 100, 200, 200},
                                           OpacityCase{"OnHalf", true, 128, 255, 128},
                                           OpacityCase{"OnProduct", true, 100, 200, 78},
                                           OpacityCase{"OnTransparentParent", true, 0, 255, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTreeTest, CascadingColourReachesGrandchildrenThroughCascadingParents)
{
    Node* top = addNode();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    top->setCascadeColorEnabled(true);
    middle->setCascadeColorEnabled(true);
    top->setColor(Color3B(255, 0, 255));
    // Channels multiply: (255, 0, 255) with (255, 255, 0) leaves only red.
    leaf->setColor(Color3B(255, 255, 0));
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 0));
    // The flag governs what a node passes down, not what it takes. Switching it off frees the
    // leaf, while the middle node still shows the top's colour.
    middle->setCascadeColorEnabled(false);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 255, 0));
    EXPECT_EQ(middle->getDisplayedColor(), Color3B(255, 0, 255));
}

TEST_F(NodeTreeTest, OpacityTakesTheLowEightBitsOfAnInteger)
{
    Node* node = addNode();
    int level = 0x1ff;
    // Conversion to an unsigned 8-bit type wraps modulo 256, so 511 becomes 255.
    node->setOpacity(static_cast<uint8_t>(level));
    EXPECT_EQ(node->getOpacity(), 0xff);
}

// One setter call with a bad value, a check that the old value survived, and the start of the
// expected log line. The checks compare with the values the test body sets, so the two have to be
// changed together.
struct BadSetterCase {
    const char* name;
    std::function<void(Node*)> set;
    std::function<bool(const Node*)> unchanged;
    const char* logPrefix;
};
void PrintTo(const BadSetterCase& c, std::ostream* os) { *os << c.name; }

class BadSetterValues : public NodeTreeTest, public ::testing::WithParamInterface<BadSetterCase> {};

TEST_P(BadSetterValues, AreLoggedAndKeepTheOldValue)
{
    const BadSetterCase& c = GetParam();
    Node* node = addNode();
    node->setPosition(10, 20);
    node->setContentSize(Size(30, 40));
    node->setScaleX(2);
    node->setScaleY(3);
    node->setRotation(45);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Capture begins after the valid setters, so a matching line can only come from the bad call.
    LogCapture logs;
    c.set(node);
    EXPECT_TRUE(c.unchanged(node));
    EXPECT_TRUE(logs.containsSubstring(c.logPrefix)) << c.logPrefix;
}

// NaN equals nothing, not even itself, so a setter that stored it would make the equality checks
// fail.
const float NaN = std::nanf("");

// A pair is refused whole even if one half is valid: setPosition(NaN, 1) must leave y at 20, not
// 1. Setting only y to infinity logs under setPosition, while setScaleY logs under its own name.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BadSetterValues,
    ::testing::Values(
        BadSetterCase{"NaNPosition", [](Node* n) { n->setPosition(NaN, 1); },
                      [](const Node* n) { return n->getPosition() == Vec2(10, 20); }, "Node::setPosition: invalid"},
        BadSetterCase{"InfinitePositionY", [](Node* n) { n->setPositionY(INFINITY); },
                      [](const Node* n) { return n->getPosition() == Vec2(10, 20); }, "Node::setPosition: invalid"},
        BadSetterCase{"NegativeContentSize", [](Node* n) { n->setContentSize(Size(-1, 5)); },
                      [](const Node* n) { return n->getContentSize() == Size(30, 40); },
                      "Node::setContentSize: invalid"},
        BadSetterCase{"NaNContentSize", [](Node* n) { n->setContentSize(Size(5, NaN)); },
                      [](const Node* n) { return n->getContentSize() == Size(30, 40); },
                      "Node::setContentSize: invalid"},
        BadSetterCase{"NaNScale", [](Node* n) { n->setScale(NaN); },
                      [](const Node* n) { return n->getScaleX() == 2 && n->getScaleY() == 3; },
                      "Node::setScale: invalid"},
        BadSetterCase{"NaNScaleY", [](Node* n) { n->setScaleY(NaN); },
                      [](const Node* n) { return n->getScaleY() == 3; }, "Node::setScaleY: invalid"},
        BadSetterCase{"NaNRotation", [](Node* n) { n->setRotation(NaN); },
                      [](const Node* n) { return n->getRotation() == 45; }, "Node::setRotation: invalid"},
        BadSetterCase{"NaNAnchor", [](Node* n) { n->setAnchorPoint(Vec2(NaN, 0)); },
                      [](const Node* n) { return n->getAnchorPoint() == Vec2(0.5f, 0.5f); },
                      "Node::setAnchorPoint: invalid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTreeTest, NegativeScaleMirrorsAndIsKept)
{
    Node* node = addNode();
    // Unlike NaN, a negative factor is a valid scale, and the getter returns it with its sign.
    node->setScaleX(-0.4f);
    EXPECT_FLOAT_EQ(node->getScaleX(), -0.4f);
}

}  // namespace
