/*
 * Tests the devil's side of a battle on the devil that the fixture supplies. The casting tests
 * empty the devil's skill list, add skills built from dictionaries, then set the round in the
 * GameManager singleton or script the random source before asking for a skill to cast. The round
 * and the skill list are shared state, so these tests clear or set what they depend on first. The
 * last two tests load devils by id, and the first of them reads the real asset folders.
 */
#include "CombatantFixture.h"
#include "DevilSkillDict.h"

#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Core/GameManager.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "base/Random.h"
#include "base/String.h"

namespace {

using PlayerDevilTest = CombatantFixture;

// A negative start value is stored as 0, and the countdown stops at 0. The reset goes back to the
// last value set, here 3, and a step larger than what is left, 5 from 3, also ends at 0.
TEST_F(PlayerDevilTest, AttackCooldownCountsDownToZeroAndResets)
{
    EXPECT_EQ(devil->setAttackCD(0), 0);
    EXPECT_EQ(devil->setAttackCD(-2), 0);
    EXPECT_EQ(devil->setAttackCD(3), 3);
    for (int expected : {2, 1, 0, 0}) EXPECT_EQ(devil->decreAttackCD(1), expected);
    devil->resetAttackCD();
    EXPECT_EQ(devil->getAttackCD(), 3);
    EXPECT_EQ(devil->decreAttackCD(5), 0);
}

// One devil skill as the general data writes it.
DevilSkill* devilSkill(const char* type, int castFrequency, std::vector<std::string> params = {}, int chance = 100,
                       int minHP = 0, int maxHP = 100)
{
    // The defaults, a chance of 100 and a window of 0 to 100 % HP, suit tests in which neither
    // luck nor HP should hold a skill back.
    return DevilSkillManager::getDevilSkill(devilSkillDict(type, castFrequency, params, chance, minHP, maxHP));
}

TEST_F(PlayerDevilTest, RageRoundsComeFromTheStartRoundThenEveryLoop)
{
    struct Case { const char* start; const char* loop; std::vector<int> rageRounds; };
    // Start 5 and loop 3 give 5, 8, 11 and so on up to 29; the next one, 32, lies beyond the 30
    // rounds played.
    const Case cases[] = {
        {"5", "3", {5, 8, 11, 14, 17, 20, 23, 26, 29}},
        {"0", "-1", {10, 20, 30}},  // not positive: 10 and 10
    };
    for (const Case& c : cases) {
        // The reset puts the rage start round back to 10 and the list is emptied, so no case
        // inherits the rounds or the skill of the one before.
        devil->resetPlayer();
        devil->cleanDevilSkillArry();
        // Start and loop are the fourth and fifth parameters. The cast frequency of 99 is longer
        // than the 30 rounds played.
        DevilSkill* rage = devilSkill("Rage", 99, {"0", "80", "0", c.start, c.loop});
        devil->addDevilSkill(rage);
        std::vector<int> raged;
        for (int round = 1; round <= 30; ++round) {
            // The devil reads the round from the singleton, so it must be set before each request
            // for a skill.
            GameManager::sharedManager()->_round = round;
            // The list holds only the rage skill, so any other round casts nothing.
            if (DevilSkill* cast = devil->getDevilSkillForCasting()) {
                EXPECT_EQ(cast, rage) << round;
                raged.push_back(round);
            }
        }
        EXPECT_EQ(raged, c.rageRounds) << c.start << "/" << c.loop;
    }
    // The last case left its own rage rounds behind; the reset must restore the default start and
    // clear the rage flag.
    devil->resetPlayer();
    EXPECT_EQ(devil->rageStartRound, 10);
    EXPECT_FALSE(devil->rage);
}

TEST_F(PlayerDevilTest, SkillForCastingUsesTheDevilsHPAndList)
{
    devil->cleanDevilSkillArry();
    // With a maximum of 100, the current HP is also the percentage that the skills' windows are
    // compared with. The maximum comes first because setting it also refills the current HP.
    devil->setMaxHP(100);
    devil->setCurHP(40);
    DevilSkill* lowHPHeal = devilSkill("Healing", 3, {}, 100, 0, 50);
    DevilSkill* attack = devilSkill("Attack", 3, {}, 100, 0, 100);
    devil->addDevilSkill(lowHPHeal);
    devil->addDevilSkill(attack);
    engine::Random::script({0, 0});
    EXPECT_EQ(devil->getDevilSkillForCasting(), lowHPHeal);  // 40 % lies in (0, 50]
    // 80 % is outside the healing window but inside (0, 100], so only the attack is left.
    devil->setCurHP(80);
    EXPECT_EQ(devil->getDevilSkillForCasting(), attack);
    EXPECT_EQ(devil->getDevilSkill(1), attack);
    engine::LogCapture log;
    // The list holds two skills, so index 2 is one past the end: the result is null and a line is
    // logged. The capture has to exist before the call.
    EXPECT_EQ(devil->getDevilSkill(2), nullptr);
    EXPECT_FALSE(log.lines().empty());
    devil->cleanDevilSkillArry();
}

TEST_F(PlayerDevilTest, FirstStrikeSkillMakesTheDevilActFirstOnce)
{
    devil->cleanDevilSkillArry();
    devil->setMaxHP(100);
    devil->setAttackCD(4);
    DevilSkill* strike = devilSkill("Healing", 0, {}, 0, 100, 100);  // never qualifies by chance or window
    devil->addDevilSkill(strike);
    // The skill with cast frequency 0 makes the devil strike first, and the cooldown of 4 set
    // above is 0 by the time it is read.
    EXPECT_TRUE(devil->isDevilStrike());
    EXPECT_EQ(devil->getAttackCD(), 0);
    // Casting uses the first strike up, so the check that follows must come after this call.
    EXPECT_EQ(devil->getDevilSkillForCasting(), strike);
    EXPECT_FALSE(devil->isDevilStrike());
    // Now the ordinary rules apply: the chance is 0, and at full HP the window (100, 100] holds
    // nothing.
    engine::Random::script({0});
    EXPECT_EQ(devil->getDevilSkillForCasting(), nullptr);
    devil->cleanDevilSkillArry();
}

TEST_F(PlayerDevilTest, TheBuiltInRageIsCastFreshAndNeverCountsAsTheDevilsOwn)
{
    devil->cleanDevilSkillArry();
    devil->resetPlayer();
    // With an empty list and a reset player, round 10 is the default rage start, and round 20 is
    // one default loop later.
    GameManager::sharedManager()->_round = 10;
    DevilSkill* first = devil->getDevilSkillForCasting();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDevilSkillType(), DevilSkillType_Rage);
    EXPECT_EQ(devil->getRageSkill(), nullptr) << "the built-in rage is not the devil's";
    // Holding a reference keeps the first skill alive. If it were freed, the second could be
    // created at the same address and the comparison of pointers would prove nothing.
    engine::RefPtr<DevilSkill> kept(first);
    GameManager::sharedManager()->_round = 20;
    DevilSkill* second = devil->getDevilSkillForCasting();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, kept.get());
    EXPECT_EQ(second->castFrequency, kept->castFrequency);
}

TEST_F(PlayerDevilTest, NormalAttackLosesTheTalentsReduction)
{
    struct Case { float leader; float partner; bool withHero; int expected; };
    // The reductions multiply: 200 × 0.8 × 0.5 = 80, where adding them would give 60. A reduction
    // of 0 changes nothing, and without a hero the full 200 remains.
    const Case cases[] = {{20, 50, true, 80}, {0, 0, true, 200}, {0, 50, true, 100}, {20, 50, false, 200}};
    for (const Case& c : cases) {
        // A new hero for each case starts without the talents equipped in the case before.
        hero = PlayerMain::create();
        FakeTalent* leader = FakeTalent::create();
        FakeTalent* partner = FakeTalent::create();
        leader->reduceDevilDmg = c.leader;
        partner->reduceDevilDmg = c.partner;
        equip(0, leader);
        equip(5, partner);
        devil->setBaseATK(200);
        EXPECT_EQ(devil->getDevilDmg(c.withHero ? hero.get() : nullptr), c.expected) << c.leader << " " << c.partner;
    }
}

TEST_F(PlayerDevilTest, AnimationNamesAndUnknownTexts)
{
    struct Case { const char* size; const char* move; DevilAnimType anim; const char* name; };
    // The rows depend on their order, because the devil keeps its size from one to the next. The
    // attack name also contains the attack style, Melee, which this test does not set itself.
    const Case cases[] = {
        {"Small", "Land", DevilAnimType_Attack, "SmallLandDevilMeleeAttack"},
        {"Large", "Fly", DevilAnimType_Dead, "LargeFlyDevilDead"},
        {"Medium", "Land", DevilAnimType_Show, "MediumLandDevilShow"},
        {"Small", "Fly", DevilAnimType_Idle, "SmallFlyDevilIdle"},
        {"Huge", "Fly", DevilAnimType_Idle, "SmallFlyDevilIdle"},  // unknown size keeps the previous one
    };
    for (const Case& c : cases) {
        devil->setDevilSize(engine::String::create(c.size));
        devil->setDevilMoveAnimType(engine::String::create(c.move));
        EXPECT_EQ(devil->getDevilAnimName(c.anim), c.name);
    }
    devil->setDevilEnemyType(engine::String::create("Treasure"));
    EXPECT_TRUE(devil->isTreasureAlpaca());
    // A null text is ignored, so the type stays Treasure.
    devil->setDevilEnemyType(nullptr);
    EXPECT_TRUE(devil->isTreasureAlpaca());
}

}  // namespace

namespace {

TEST_F(PlayerDevilTest, LoadsFromTheDevilAlbum)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The defaults are restored before the paths are set, and the general data is reloaded only
    // afterwards, since it is read through those paths.
    files->restoreDefaults();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    files->setWritablePath(std::string(GILDMARCH_BINARY_DIR) + "/combatants-writable/");
    GameManager::sharedManager()->reloadGeneralDict();
    // The 7 is there to be overwritten: the album's value of 3 must replace it.
    devil->setAttackCD(7);
    devil->setDevilParam(1, 5);
    EXPECT_EQ(devil->getDevilID(), 1);
    EXPECT_EQ(devil->getLevel(), 5);
    ASSERT_NE(devil->getDisplayName(), nullptr);
    EXPECT_STREQ(devil->getDisplayName()->getCString(), "火焰小鬼");
    EXPECT_EQ(devil->getDevilGroup(), DevilGroup_Demon);
    EXPECT_EQ(devil->getDevilSize(), DevilSize_Small);
    EXPECT_EQ(devil->getAttackCD(), 3);
    EXPECT_FALSE(devil->isTreasureAlpaca());
}

TEST_F(PlayerDevilTest, UnknownDevilIsLoggedAndKeepsTheOldDevil)
{
    // The id has no album entry, so the cooldown of 4 must survive the failed load.
    devil->setAttackCD(4);
    engine::LogCapture log;
    devil->setDevilParam(9999, 2);
    EXPECT_TRUE(log.containsSubstring("devil9999"));
    EXPECT_EQ(devil->getAttackCD(), 4);
}

}  // namespace
