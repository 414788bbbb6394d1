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

}  // namespace
