#include "CombatantFixture.h"

#include <vector>

#include "Core/GameManager.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "base/Random.h"
#include "base/String.h"

namespace {

using PlayerDevilTest = CombatantFixture;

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

TEST_F(PlayerDevilTest, RageRounds)
{
    struct Case { int start; int loop; std::vector<int> rageRounds; std::vector<int> calmRounds; };
    const Case cases[] = {
        {5, 3, {5, 8, 11}, {4, 6, 7, 9}},
        {0, -1, {10, 20, 30}, {5, 11, 15}},  // not positive: 10 and 10
    };
    for (const Case& c : cases) {
        devil->resetPlayer();
        DevilSkillChoice rage;
        rage.type = DevilSkillType_Rage;
        devil->noteAddedSkill(rage, c.start, c.loop);
        EXPECT_FALSE(devil->isRage(c.rageRounds[0] - 1));
        EXPECT_TRUE(devil->isRage(c.rageRounds[0]));
        devil->setRage(true);  // the first rage cast switches it on
        for (int round : c.rageRounds) EXPECT_TRUE(devil->isRage(round)) << round;
        for (int round : c.calmRounds) EXPECT_FALSE(devil->isRage(round)) << round;
    }
    devil->resetPlayer();
    EXPECT_EQ(devil->rageStartRound, 10);
    EXPECT_FALSE(devil->rage);
}

DevilSkillChoice skill(int type, int chance, int minHP, int maxHP, int startRound = 0)
{
    DevilSkillChoice s;
    s.type = type;
    s.castsLeft = 3;
    s.chancePercent = chance;
    s.minHPPercent = minHP;
    s.maxHPPercent = maxHP;
    s.startRound = startRound;
    return s;
}

TEST_F(PlayerDevilTest, SkillChoiceByHPWindowRoundAndChance)
{
    struct Case {
        const char* what;
        int curHP;
        int round;
        std::vector<uint32_t> rolls;
        DevilSkillChoice first;
        int expected;
    };
    const Case cases[] = {
        {"full HP inside 50..100", 100, 1, {0}, skill(DevilSkillType_Attack, 99, 50, 100), 0},
        {"full HP outside 0..99", 100, 1, {0}, skill(DevilSkillType_Attack, 99, 0, 99), 1},
        {"minimum excluded", 50, 1, {0}, skill(DevilSkillType_Attack, 99, 50, 100), 1},
        {"too early", 100, 2, {0}, skill(DevilSkillType_Attack, 99, 0, 100, 3), 1},
        {"start round reached", 100, 3, {0}, skill(DevilSkillType_Attack, 99, 0, 100, 3), 0},
        {"chance 0 hits on a roll of 0", 100, 1, {100}, skill(DevilSkillType_Attack, 0, 0, 100), 0},
        {"chance 30 misses a roll of 31", 100, 1, {131, 0}, skill(DevilSkillType_Attack, 30, 0, 100), 1},
        {"chance 30 hits a roll of 30", 100, 1, {30}, skill(DevilSkillType_Attack, 30, 0, 100), 0},
        {"rage never picked by the walk", 100, 1, {0}, skill(DevilSkillType_Rage, 99, 0, 100), 1},
    };
    for (const Case& c : cases) {
        devil->setMaxHP(100);
        devil->setCurHP(c.curHP);
        engine::Random::script(c.rolls);
        std::vector<DevilSkillChoice> list = {c.first, skill(DevilSkillType_Healing, 99, 0, 100)};
        EXPECT_EQ(devil->chooseSkillIndex(list, c.round), c.expected) << c.what;
    }
}

TEST_F(PlayerDevilTest, SkippedSkillsAndNoneLeft)
{
    devil->setMaxHP(100);
    engine::Random::script({0, 0, 0});
    DevilSkillChoice spent = skill(DevilSkillType_Attack, 99, 0, 100);
    spent.castsLeft = 0;
    DevilSkillChoice locked = skill(DevilSkillType_SlotLock, 99, 0, 100);
    locked.disabled = true;
    std::vector<DevilSkillChoice> list = {spent, locked};
    EXPECT_EQ(devil->chooseSkillIndex(list, 1), -1);
    std::vector<DevilSkillChoice> none;
    EXPECT_EQ(devil->chooseSkillIndex(none, 1), -1);
}

TEST_F(PlayerDevilTest, EscapeFirstAlwaysAndFirstStrikeOnce)
{
    devil->setMaxHP(100);
    std::vector<DevilSkillChoice> escapeFirst = {skill(DevilSkillType_Escape, 0, 100, 100),
                                                 skill(DevilSkillType_Attack, 99, 0, 100)};
    for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(devil->chooseSkillIndex(escapeFirst, turn + 1), 0);

    devil->setAttackCD(4);
    DevilSkillChoice strike = skill(DevilSkillType_Healing, -1, 100, 100);  // never qualifies by chance or window
    strike.firstStrike = true;
    devil->noteAddedSkill(strike, 0, 0);
    EXPECT_TRUE(devil->isDevilStrike());
    EXPECT_EQ(devil->getAttackCD(), 0);
    std::vector<DevilSkillChoice> list = {strike};
    EXPECT_EQ(devil->chooseSkillIndex(list, 1), 0);
    EXPECT_FALSE(devil->isDevilStrike());
    EXPECT_FALSE(list[0].firstStrike);
    engine::Random::script({0});
    EXPECT_EQ(devil->chooseSkillIndex(list, 1), -1);
}

TEST_F(PlayerDevilTest, NormalAttackLosesTheTalentsReduction)
{
    struct Case { float leader; float partner; bool withHero; int expected; };
    const Case cases[] = {{20, 50, true, 80}, {0, 0, true, 200}, {0, 50, true, 100}, {20, 50, false, 200}};
    for (const Case& c : cases) {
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
    devil->setDevilEnemyType(nullptr);
    EXPECT_TRUE(devil->isTreasureAlpaca());
}

TEST_F(PlayerDevilTest, DefenceFromLevelDataTruncates)
{
    devil->setDevilDEF(120.7f);
    EXPECT_EQ(devil->getDEF(), 120);
}

}  // namespace

namespace {

TEST_F(PlayerDevilTest, LoadsFromTheDevilAlbum)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->restoreDefaults();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    files->setWritablePath(std::string(GILDMARCH_BINARY_DIR) + "/combatants-writable/");
    GameManager::sharedManager()->reloadGeneralDict();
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
    devil->setAttackCD(4);
    engine::LogCapture log;
    devil->setDevilParam(9999, 2);
    EXPECT_TRUE(log.containsSubstring("devil9999"));
    EXPECT_EQ(devil->getAttackCD(), 4);
}

}  // namespace
