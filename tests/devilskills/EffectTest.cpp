/*
 * Tests when an effect may be removed, how its node slots are filled and emptied, and which
 * references an effectObject keeps. An effect is removable when it is not held, has no linked
 * debuff and none of its slotted nodes still runs an action. Tests that need running actions put
 * nodes in the world's scene and either advance its clock by hand or stop the actions directly.
 */
#include <gtest/gtest.h>

#include "../uibase/UiTestWorld.h"
#include "Battle/Effect.h"
#include "Battle/EffectEnergyBall.h"
#include "Battle/EffectObject.h"
#include "actions/DelayTime.h"
#include "base/RefPtr.h"

namespace {

class EffectWorld : public ::testing::Test {
protected:
    uitest::World world;
};

}  // namespace

TEST_F(EffectWorld, AFreshEffectWithEmptySlotsIsRemovableAtOnce)
{
    EXPECT_TRUE(Effect::effect()->isRemoveable());
    EffectEnergyBall* ball = EffectEnergyBall::effect();
    EXPECT_TRUE(ball->isRemoveable());
    EXPECT_EQ(ball->startPosition.x, 0);
    EXPECT_EQ(ball->effectType, 0);
}

TEST_F(EffectWorld, HoldOrALinkedDebuffKeepsTheEffect)
{
    struct Case {
        bool hold;
        int debuff;
        // Each condition blocks removal alone and the last row combines them; only the first row,
        // with neither, is removable.
        bool removable;
    } cases[] = {{false, 0, true}, {true, 0, false}, {false, 3, false}, {true, 1, false}};
    for (const Case& c : cases) {
        Effect* effect = Effect::effect();
        effect->isHold = c.hold;
        effect->linkedDebuff = c.debuff;
        EXPECT_EQ(effect->isRemoveable(), c.removable) << c.hold << " " << c.debuff;
    }
}

TEST_F(EffectWorld, ANodeStillRunningAnActionKeepsTheEffectUntilTheActionEnds)
{
    engine::Node* spark = engine::Node::create();
    world.scene->addChild(spark);
    spark->runAction(engine::DelayTime::create(0.5f));
    // The battle's effect list holds its effects across frames.
    engine::RefPtr<Effect> effect = Effect::effect();
    effect->setEffectNode(3, spark);
    EXPECT_FALSE(effect->isRemoveable());
    // 0.6 s passes the 0.5 s delay, so the node in slot 3 has no action left to keep the effect.
    world.clock.advance(0.6f);
    EXPECT_TRUE(effect->isRemoveable());
}

TEST_F(EffectWorld, StoppingTheEffectStopsItsNodesActions)
{
    engine::Node* spark = engine::Node::create();
    world.scene->addChild(spark);
    // The clock is not advanced here, so this 5 s delay can only end through stopAllActions.
    spark->runAction(engine::DelayTime::create(5.0f));
    Effect* effect = Effect::effect();
    effect->setEffectNode(5, spark);
    effect->stopAllActions();
    EXPECT_TRUE(effect->isRemoveable());
}

TEST_F(EffectWorld, CleaningRemovesTheFilledSlotsFromTheSceneAndSkipsEmptyOnes)
{
    // The RefPtr keeps the node alive after it leaves the scene and the slot, so its parent can
    // still be read.
    engine::RefPtr<engine::Node> spark = engine::Node::create();
    world.scene->addChild(spark.get());
    Effect* effect = Effect::effect();
    effect->setEffectNode(1, spark.get());
    effect->cleanEffect();
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_EQ(effect->getEffectNode(1), nullptr);
}

TEST_F(EffectWorld, SlotsOutsideOneToFiveAreIgnored)
{
    Effect* effect = Effect::effect();
    engine::Node* node = engine::Node::create();
    // 0 and 6 are the nearest indices on either side of the valid range.
    effect->setEffectNode(0, node);
    effect->setEffectNode(6, node);
    EXPECT_EQ(effect->getEffectNode(0), nullptr);
    EXPECT_EQ(effect->getEffectNode(6), nullptr);
    EXPECT_TRUE(effect->isRemoveable());
}

TEST_F(EffectWorld, AnEffectObjectHoldsOneReferenceOnItsTargetAndLayer)
{
    engine::RefPtr<engine::Node> target = engine::Node::create();
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    // Drops the references that create() left in the pool. Otherwise a later clear would lower the
    // count and upset the comparison with before.
    engine::AutoreleasePool::getInstance()->clear();
    unsigned before = target->retainCount();
    engine::RefPtr<effectObject> record =
        effectObject::create(animationEffect_TreasureBox, target.get(), layer.get());
    // Releases the pool's hold on the record, so that setting the RefPtr to null further down
    // destroys it and frees its layer reference.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(record->getEffectId(), animationEffect_TreasureBox);
    EXPECT_EQ(record->getEffectTarget(), target.get());
    EXPECT_EQ(record->getEffectLayer(), layer.get());
    EXPECT_EQ(target->retainCount(), before + 1);
    // Setting the same target again must neither add a reference nor lose one.
    record->setEffectTarget(target.get());
    EXPECT_EQ(target->retainCount(), before + 1);

    engine::RefPtr<engine::Node> other = engine::Node::create();
    record->setEffectTarget(other.get());
    EXPECT_EQ(target->retainCount(), before);
    record->setEffectId(animationEffect_CircleLight);
    EXPECT_EQ(record->getEffectId(), 13);
    // With the record gone, the test's own RefPtr is the one reference left on the layer.
    record = nullptr;
    EXPECT_EQ(layer->retainCount(), 1u);
}
