/*
 * Pins the starting values of debuffs, both those the factory hands out by type and the attack
 * block, which is created through its own class. Neither test uses a fixture, so each one clears
 * the autorelease pool itself.
 */
#include <gtest/gtest.h>

#include "Battle/DebuffAttackBlock.h"
#include "Battle/DebuffManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace {

// Unknown types, including zero and negative ones, return null and leave a log line. Attack block
// counts as unknown here, although it has a type constant.
TEST(DebuffTest, FactoryMakesEachKindWithItsDefaults)
{
    struct Case { int type; bool made; int turns; int value; };
    const Case cases[] = {
        {DebuffType_NerfATK, true, 1, 0}, {DebuffType_NerfDEF, true, 1, 0}, {DebuffType_Freeze, true, 1, 0},
        {DebuffType_Poison, true, 999, 1}, {DebuffType_AttackBlock, false, 0, 0}, {0, false, 0, 0},
        {-3, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::LogCapture log;
        Debuff* debuff = DebuffManager::getDebuffWithType(c.type);
        // Stops the test on a mismatch, so the null check below only meets rows that expect null.
        ASSERT_EQ(debuff != nullptr, c.made);
        if (!debuff) {
            EXPECT_TRUE(log.containsSubstring("no debuff of type"));
            continue;
        }
        EXPECT_EQ(debuff->debuffType, c.type);
        EXPECT_EQ(debuff->turns, c.turns);
        EXPECT_EQ(debuff->value, c.value);
        EXPECT_NE(debuff, DebuffManager::getDebuffWithType(c.type));  // a new one per call
    }
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(DebuffTest, AttackBlockHasItsOwnRecord)
{
    Debuff* block = DebuffAttackBlock::debuff();
    EXPECT_EQ(block->debuffType, DebuffType_AttackBlock);
    EXPECT_EQ(block->turns, 99);
    EXPECT_EQ(block->value, 0);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
