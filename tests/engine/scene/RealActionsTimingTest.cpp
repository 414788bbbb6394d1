// The frame rules seen through the engine's own delay, call and move actions.
#include "SceneTestSupport.h"

#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/Sequence.h"

using namespace engine;
using namespace scenetest;

namespace {

class RealActionsTimingTest : public SceneTest {};

TEST_F(RealActionsTimingTest, DelayOfOneHundredthStartedInFrameNCallsInFrameNPlus2)
{
    Node* node = addNode();
    unsigned int started = 0;
    unsigned int called = 0;
    node->runAction(CallFunc::create([&]() {
        started = frame();
        node->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&]() { called = frame(); })));
    }));
    clock.advanceFrames(5);
    ASSERT_NE(started, 0u);
    EXPECT_EQ(called, started + 2);
}

TEST_F(RealActionsTimingTest, StoppingTheNodesActionsCancelsACallStillInItsDelay)
{
    Node* node = addNode();
    bool called = false;
    node->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&]() { called = true; })));
    clock.advanceFrames(1);
    node->stopAllActions();
    clock.advanceFrames(5);
    EXPECT_FALSE(called);
}

TEST_F(RealActionsTimingTest, NodeRemovingItselfFromItsOwnSequenceCallIsNotTouchedAfterwards)
{
    Node* node = addNode();
    clock.advanceFrames(1);  // the scene holds the only reference
    int tagAfterRemoval = 0;
    node->setTag(5);
    node->runAction(Sequence::create(CallFuncN::create([&](Node* self) {
        self->removeFromParent();
        tagAfterRemoval = self->getTag();  // the action manager still holds it
    })));
    clock.advanceFrames(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(tagAfterRemoval, 5);
}

TEST_F(RealActionsTimingTest, NodeMovedBetweenParentsByItsOwnCallKeepsMoving)
{
    Node* node = addNode();
    Node* next = addNode();
    node->runAction(MoveBy::create(1, Vec2(30, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFuncN::create([&](Node* self) {
                                         self->retain();
                                         self->removeFromParentAndCleanup(false);
                                         next->addChild(self);
                                         self->release();
                                     })));
    clock.advance(2);
    EXPECT_EQ(node->getParent(), next);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 0), 1e-3));
}

// A scene switch made from inside a delayed call on a node that is carried
// over to the new scene: its actions go on; what stays behind leaves with the old scene.
TEST_F(RealActionsTimingTest, NodeCarriedToTheNextSceneKeepsItsActionsAndTheRestLeavesWithTheOldOne)
{
    Node* carried = addNode();
    RefPtr<Node> heldPopup = Node::create();  // kept by its owner, shown on the old scene
    scene->addChild(heldPopup, 20);
    Scene* next = nullptr;
    unsigned int switched = 0;
    unsigned int touchBack = 0;
    carried->runAction(MoveBy::create(3, Vec2(90, 0)));
    carried->runAction(Sequence::create(DelayTime::create(1), CallFuncN::create([&](Node* self) {
        switched = frame();
        next = Scene::create();
        self->retain();
        self->removeFromParentAndCleanup(false);
        next->addChild(self);
        self->release();
        director()->replaceScene(next);
        self->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&]() { touchBack = frame(); })));
    })));
    clock.advance(4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(carried->getParent(), next);
    // The new delay starts when the new scene enters, in the frame after the switch.
    EXPECT_EQ(touchBack, switched + 1 + 15);
    // Paused for the one frame between leaving the old scene and entering the new one.
    EXPECT_NEAR(carried->getPositionX(), 90, 1e-3);
    EXPECT_EQ(heldPopup->getParent(), nullptr);
    EXPECT_FALSE(heldPopup->isRunning());
    next->addChild(heldPopup, 20);
    EXPECT_TRUE(heldPopup->isRunning());
}

}  // namespace
