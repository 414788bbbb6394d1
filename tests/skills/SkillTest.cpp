/*
 * Exercises the behaviour that skills share, then how SkillManager turns a type and an id into a
 * skill object. Skills are built from inline dictionaries and asked directly. The critical bonus
 * is different: it comes from the talents equipped on the hero's team and from a random sequence,
 * so those tests set both before asking. The factory tests swap the talent dictionary inside the
 * shared GameManager and put the saved one back when they end.
 */
#include <string>

#include "Battle/SkillManager.h"
#include "Battle/SkillSpecialBuff.h"
#include "Core/GameManager.h"
#include "SkillFixture.h"
#include "base/Random.h"

namespace {

class SkillBaseTest : public SkillFixture {};

TEST_F(SkillBaseTest, ParametersReadByIndexWithZeroOutsideTheList)
{
    // Index 4 is one past the end and -1 lies before the start; both read as the text "0". Numbers
    // keep their leading part, so "12x" gives 12, and integers drop the fraction towards zero, so
    // "-3.9" gives -3, not -4.
    Skill* skill = SkillSpecialBuff::skill(skillDict("Special Buff", {"2.75", "-3.9", "abc", "12x"}));
    struct Case { int index; const char* text; float asFloat; int asInt; };
    const Case cases[] = {
        {0, "2.75", 2.75f, 2}, {1, "-3.9", -3.9f, -3}, {2, "abc", 0.0f, 0},
        {3, "12x", 12.0f, 12}, {4, "0", 0.0f, 0},       {-1, "0", 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(skill->getStrValueFromParamArry(c.index), c.text);
        EXPECT_FLOAT_EQ(skill->getFloatValueFromParamArry(c.index), c.asFloat);
        EXPECT_EQ(skill->getIntValueFromParamArry(c.index), c.asInt);
    }
    EXPECT_EQ(skill->getIntValueFromParamValue1(), 2);
    EXPECT_EQ(skill->getIntValueFromParamValue2(), -3);
    EXPECT_EQ(skill->getParamUnsigned(1), 0u);  // negative counts as 0
}

TEST_F(SkillBaseTest, LoadingReadsKindTextsAndOnlyHeroSkillsReadTheCooldown)
{
    struct Case { const char* kind; int kindIndex; };
    // Kind texts are case-sensitive: "magic" falls back to 0, just as the empty text does.
    const Case cases[] = {{"None", 0}, {"Attack", 1}, {"Healing", 2}, {"Magic", 3}, {"magic", 0}, {"", 0}};
    for (const Case& c : cases) {
        Skill* talent = SkillSpecialBuff::skill(skillDict("Special Buff", {"0"}, c.kind, "5"));
        EXPECT_EQ(talent->getSkillKindIndex(), c.kindIndex) << c.kind;
        EXPECT_EQ(talent->getSkillMaxCD(), 0);  // not a hero skill: "skillCD" ignored
    }
    // A hero skill keeps the id it was made with, here 7, and loading "4" sets both the maximum
    // and the running cooldown.
    Skill* hero = Skill::skill(SkillType_HeroCardActiveSkill, 7);
    hero->loadDataFromGeneralDict(skillDict("x", {}, "Magic", "4"));
    EXPECT_EQ(hero->getSkillID(), 7);
    EXPECT_EQ(hero->getSkillCD(), 4);
    EXPECT_STREQ(hero->getSkillDisplayName(), "name x");
    EXPECT_STREQ(hero->getSkillDisplayShortDes(), "short");

    hero->loadDataFromGeneralDict(nullptr);  // changes nothing
    EXPECT_EQ(hero->getSkillMaxCD(), 4);
}

TEST_F(SkillBaseTest, CooldownCountsDownToActiveAndResets)
{
    Skill* skill = Skill::skill(SkillType_HeroCardActiveSkill, 1);
    // Setting the maximum also starts the running count there: 3 less 2 leaves 1, which is not yet
    // active.
    skill->setSkillMaxCD(3);
    skill->decreSkillCD(2);
    EXPECT_EQ(skill->getSkillCD(), 1);
    EXPECT_FALSE(skill->isSkillActive());
    // Taking 2 from the remaining 1 stops at 0 instead of going to -1.
    skill->decreSkillCD(2);
    EXPECT_EQ(skill->getSkillCD(), 0);
    EXPECT_TRUE(skill->isSkillActive());
    skill->resetSkillCD();
    EXPECT_EQ(skill->getSkillCD(), 3);
    EXPECT_FALSE(skill->isSkillActive());
}

TEST_F(SkillBaseTest, BaseHooksAnswerNeutralValues)
{
    Skill* skill = Skill::skill(SkillType_DevilCardAttackSkill, 1);
    TalentContext context;
    EXPECT_FALSE(skill->runSkill());
    EXPECT_FALSE(skill->isSkillCastingToCard());
    EXPECT_EQ(skill->getCardTransformArry(nullptr), nullptr);
    EXPECT_EQ(skill->getSkillAttackBuffToPlayer(context.bag()), 0.0f);
    EXPECT_EQ(skill->getSkillAttackBuffWithPokerHand(context.bag()), 0.0f);
    EXPECT_EQ(skill->getAttackSkillBuffPercent(nullptr, nullptr, 0), 0);  // no critical talents
    ParamObject* bags[] = {skill->getAttackSkillCastValueToPlayer(nullptr, nullptr, 0),
                           skill->getAttackSkillCastValueToDevil(nullptr, nullptr, 0),
                           skill->getSkillDefenceBuff(1), skill->getSkillStatBuffToDevilCard(1, 1, 1),
                           skill->getSkillSpecialBuff(0)};
    // Hooks that answer with a bag give an empty one, not null, so a caller can read its slots
    // without a check.
    for (ParamObject* bag : bags) {
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->_values[0], 0.0f);
        EXPECT_EQ(bag->_values[1], 0.0f);
        EXPECT_FALSE(bag->_flags[0]);
    }
    EXPECT_NE(bags[0], skill->getAttackSkillCastValueToPlayer(nullptr, nullptr, 0));  // a new bag per call
}

// The critical talent: 30 % chance of half again (value 2 = 0.5 → 50 points).
TEST_F(SkillBaseTest, CriticalBonusRollsPerTalent)
{
    // Rolls count modulo 100 and succeed below 30: 29 and 129 win, 30 and 199 lose. Leader and
    // partner roll separately and their bonuses add up, so {0, 10} gives 50 + 50 = 100 while {50,
    // 10} gives only the partner's 50.
    struct Case { bool partner; std::vector<uint32_t> rolls; int bonus; };
    const Case cases[] = {
        {false, {0}, 50},        {false, {29}, 50},       {false, {30}, 0},       {false, {199}, 0},
        {false, {129}, 50},      {true, {0, 10}, 100},    {true, {50, 10}, 50},   {true, {50, 99}, 0},
    };
    for (const Case& c : cases) {
        Skill* critical = SkillSpecialBuff::skill(skillDict("Special Buff", {"4", "0.3", "0.5"}));
        setTalents(critical, c.partner ? SkillSpecialBuff::skill(skillDict("Special Buff", {"4", "0.3", "0.5"}))
                                       : nullptr);
        scriptRandom(c.rolls);
        EXPECT_EQ(critical->getAttackSkillBuffPercent(nullptr, nullptr, 0), c.bonus) << c.rolls[0];
        // An empty script shows that both talents rolled, even when the leader had already
        // succeeded, and that no value leaks into the next case.
        EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    }
}

TEST_F(SkillBaseTest, CriticalBonusIgnoresTalentsOfOtherKinds)
{
    setTalents(SkillSpecialBuff::skill(skillDict("Special Buff", {"0", "0.3", "0.5"})));
    // A roll of 0 would win for a critical talent, so the 0 below comes from the talent's kind and
    // not from bad luck.
    scriptRandom({0});
    EXPECT_EQ(Skill::getCriticalBonusPercent(), 0);
}

// ---- factory ----

class SkillManagerTest : public SkillFixture {
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        GameManager* gm = GameManager::sharedManager();
        savedTalents = gm->getDevilCardTalentSkillGeneralDict();
        engine::Dictionary* talents = engine::Dictionary::create();
        // The array order gives the ids 1 to 6. The last two texts, one differing only in a small
        // letter, have entries but must build no skill.
        const char* groups[] = {"Attack Buff", "Defence Buff", "Stat Buff", "Special Buff", "Special buff", "None"};
        for (int i = 0; i < 6; ++i) {
            char key[40];
            std::snprintf(key, sizeof key, "devilCardTalentSkill%04d", i + 1);
            talents->setObject(skillDict(groups[i], {"0"}), key);
        }
        gm->setDevilCardTalentSkillGeneralDict(talents);
    }
    void TearDown() override
    {
        GameManager::sharedManager()->setDevilCardTalentSkillGeneralDict(savedTalents.get());
        SkillFixture::TearDown();
    }
    // Holds a reference to the original dictionary while the manager uses the replacement.
    engine::RefPtr<engine::Dictionary> savedTalents;
};

TEST_F(SkillManagerTest, TalentGroupsBuildTheirClasses)
{
    struct Case { int id; int group; };
    // Ids 5 and 6 fail on their group text; 99, 0 and -1 fail because they have no entry at all.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {6, 0}, {99, 0}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        Skill* skill = SkillManager::getSkill(SkillType_DevilCardTalentSkill, c.id);
        if (c.group == 0) {
            EXPECT_EQ(skill, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(skill, nullptr) << c.id;
        EXPECT_EQ(skill->getSkillType(), SkillType_DevilCardTalentSkill);
        EXPECT_EQ(skill->getSkillGroup(), c.group);
        // The lookup id is not copied into the talent, so a caller that needs it later must
        // remember it itself.
        EXPECT_EQ(skill->getSkillID(), -1);
        EXPECT_NE(skill, SkillManager::getSkill(SkillType_DevilCardTalentSkill, c.id));  // never cached
    }
    EXPECT_EQ(SkillManager::getSkill(SkillType_None, 1), nullptr);
    EXPECT_EQ(SkillManager::getSkill(SkillType_DevilSkill, 1), nullptr);
}

TEST_F(SkillManagerTest, GroupTextsAreMatchedWholeAndCaseSensitively)
{
    struct Case { SkillType type; const char* text; int group; };
    // The skill type selects which texts are valid, and a missing space or a change of case is
    // enough to give 0. A null text is also answered with 0.
    const Case cases[] = {
        {SkillType_DevilCardAttackSkill, "Improved Attack", 1}, {SkillType_DevilCardAttackSkill, "ImprovedAttack", 0},
        {SkillType_DevilCardAttackSkill, "Card Transform", 5},  {SkillType_DevilCardAttackSkill, "nuke", 0},
        {SkillType_DevilCardTalentSkill, "Special Buff", 4},    {SkillType_DevilCardTalentSkill, "Special buff", 0},
        {SkillType_DevilCardTalentSkill, "Nuke", 0},            {SkillType_HeroCardActiveSkill, "Nuke", 0},
        {SkillType_DevilCardAttackSkill, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillManager::getSkillGroupFromStr(c.type, c.text), c.group) << (c.text ? c.text : "null");
}

}  // namespace
