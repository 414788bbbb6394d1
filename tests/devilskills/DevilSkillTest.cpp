#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "DevilSkillWorld.h"
#include "base/Array.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"

namespace {

DevilSkill* make(const std::string& type, int frequency, const std::vector<std::string>& params, int chance = 100,
                 int minHP = 0, int maxHP = 100)
{
    return DevilSkillManager::getDevilSkill(devilSkillDict(type, frequency, params, chance, minHP, maxHP));
}

engine::Array* listOf(std::initializer_list<DevilSkill*> skills)
{
    engine::Array* list = engine::Array::create();
    for (DevilSkill* skill : skills) list->addObject(skill);
    return list;
}

}  // namespace

// ---- the factory ----

struct FactoryCase {
    const char* name;
    int type;        // 0: no skill
    int startRound;  // read from the parameter the class names
};

class DevilSkillFactory : public DevilSkillWorld, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(DevilSkillFactory, BuildsTheNamedClassWithItsStartRound)
{
    const FactoryCase& c = GetParam();
    DevilSkill* skill = make(c.name, 2, {"0", "11", "12", "13", "14", "15"});
    if (c.type == 0) {
        EXPECT_EQ(skill, nullptr);
        return;
    }
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getDevilSkillType(), c.type);
    EXPECT_EQ(skill->startRound, c.startRound);
    EXPECT_STREQ(skill->getDisplayName(), (std::string("the ") + c.name).c_str());
}

INSTANTIATE_TEST_SUITE_P(Names, DevilSkillFactory,
                         ::testing::Values(FactoryCase{"Attack", 1, 13}, FactoryCase{"Healing", 2, 13},
                                           FactoryCase{"Slot Lock", 3, 14}, FactoryCase{"Escape", 4, 0},
                                           FactoryCase{"Special Card", 5, 15}, FactoryCase{"Imprison", 6, 0},
                                           FactoryCase{"Rage", 7, 0}, FactoryCase{"None", 0, 0},
                                           FactoryCase{"attack", 0, 0}, FactoryCase{"Slot", 0, 0}));

TEST_F(DevilSkillWorld, ADictionaryWithoutATypeBuildsNothingAndSaysWhy)
{
    engine::LogCapture logs;
    engine::Dictionary* dict = devilSkillDict("Attack", 1, {});
    dict->removeObjectForKey("devilSkillType");
    EXPECT_EQ(DevilSkillManager::getDevilSkill(dict), nullptr);
    EXPECT_TRUE(logs.containsSubstring("devilSkillType"));
    EXPECT_EQ(DevilSkillManager::getDevilSkill(nullptr), nullptr);
}

struct FrequencyCase {
    int castFrequency;
    bool firstStrike, unlimited;
};

class DevilSkillFrequency : public DevilSkillWorld, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(DevilSkillFrequency, CastFrequencySetsFirstStrikeOrUnlimited)
{
    const FrequencyCase& c = GetParam();
    DevilSkill* skill = make("Attack", c.castFrequency, {"0", "10", "10"});
    EXPECT_EQ(skill->isFirstStrike, c.firstStrike);
    EXPECT_EQ(skill->isUnlimited, c.unlimited);
    skill->runDevilSkill();
    EXPECT_EQ(skill->castFrequency, c.unlimited ? c.castFrequency : c.castFrequency - 1);
}

INSTANTIATE_TEST_SUITE_P(Values, DevilSkillFrequency,
                         ::testing::Values(FrequencyCase{-2, true, false}, FrequencyCase{0, true, false},
                                           FrequencyCase{1, false, false}, FrequencyCase{98, false, false},
                                           FrequencyCase{99, false, true}, FrequencyCase{120, false, true}));

TEST_F(DevilSkillWorld, AParameterPastTheEndReadsZero)
{
    DevilSkill* skill = make("Attack", 1, {"7abc"});
    EXPECT_EQ(skill->getFloatValueFromParamArry(0), 7);
    EXPECT_STREQ(skill->getStrValueFromParamArry(1), "0");
    EXPECT_STREQ(skill->getStrValueFromParamArry(-1), "0");
}

// ---- the choice rules ----

struct ChoiceCase {
    const char* what;
    int minHP, maxHP, chance, startRound;
    float hpPercent;
    int round;
    uint32_t roll;
    bool chosen;
};

class DevilSkillChoice : public DevilSkillWorld, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DevilSkillChoice, NormalRulesPickOrPass)
{
    const ChoiceCase& c = GetParam();
    DevilSkill* skill = make("Attack", 3, {"0", "10", "10", std::to_string(c.startRound)}, c.chance, c.minHP, c.maxHP);
    scriptRandom({c.roll});
    bool strikesFirst = false;
    DevilSkill* picked =
        DevilSkillManager::chooseDevilSkillForCasting(listOf({skill}), strikesFirst, c.hpPercent, c.round, nullptr, false);
    EXPECT_EQ(picked != nullptr, c.chosen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevilSkillChoice,
    ::testing::Values(ChoiceCase{"at the window's top", 30, 60, 100, 0, 60.0f, 1, 0, true},
                      ChoiceCase{"at the window's bottom", 30, 60, 100, 0, 30.0f, 1, 0, false},
                      ChoiceCase{"just inside the bottom", 30, 60, 100, 0, 30.5f, 1, 0, true},
                      ChoiceCase{"above the window", 30, 60, 100, 0, 60.5f, 1, 0, false},
                      ChoiceCase{"roll equal to the chance", 0, 100, 40, 0, 50.0f, 1, 40, true},
                      ChoiceCase{"roll over the chance", 0, 100, 40, 0, 50.0f, 1, 41, false},
                      ChoiceCase{"roll taken modulo 100", 0, 100, 40, 0, 50.0f, 1, 140, true},
                      ChoiceCase{"chance 0 passes only a roll of 0", 0, 100, 0, 0, 50.0f, 1, 0, true},
                      ChoiceCase{"before the start round", 0, 100, 100, 4, 50.0f, 3, 0, false},
                      ChoiceCase{"on the start round", 0, 100, 100, 4, 50.0f, 4, 0, true}));

TEST_F(DevilSkillWorld, TheRollIsDrawnOnlyWhenTheOtherRulesPass)
{
    DevilSkill* outOfWindow = make("Attack", 3, {}, 100, 30, 60);
    DevilSkill* inWindow = make("Healing", 3, {}, 50, 0, 100);
    scriptRandom({50});
    bool strikesFirst = false;
    DevilSkill* picked = DevilSkillManager::chooseDevilSkillForCasting(listOf({outOfWindow, inWindow}), strikesFirst,
                                                                       20.0f, 1, nullptr, false);
    EXPECT_EQ(picked, inWindow);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
}

TEST_F(DevilSkillWorld, AFirstStrikeSkillIsCastOnceWhenTheDevilStrikesFirstAndNeverByTheNormalChoice)
{
    DevilSkill* opener = make("Attack", 0, {"0", "30", "30"});
    bool strikesFirst = true;
    engine::Array* skills = listOf({opener});
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), opener);
    EXPECT_FALSE(strikesFirst);
    EXPECT_FALSE(opener->isFirstStrike);
    opener->runDevilSkill();
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 2, nullptr, false), nullptr);
    strikesFirst = true;  // a later devil's first strike does not revive a spent opener
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 3, nullptr, false), nullptr);
}

TEST_F(DevilSkillWorld, ThreeCastsSpendTheSkill)
{
    DevilSkill* skill = make("Attack", 3, {"0", "10", "10"});
    engine::Array* skills = listOf({skill});
    bool strikesFirst = false;
    for (int cast = 0; cast < 3; ++cast) {
        ASSERT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), skill);
        skill->runDevilSkill();
    }
    EXPECT_EQ(skill->castFrequency, 0);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), nullptr);
}

TEST_F(DevilSkillWorld, AnEscapeIsAlwaysCastWhenReachedAndKeepsItsCasts)
{
    DevilSkill* never = make("Attack", 3, {}, 100, 90, 100);
    DevilSkill* escape = make("Escape", 1, {}, 0, 90, 100);
    bool strikesFirst = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({never, escape}), strikesFirst, 10.0f, 1, nullptr,
                                                            false),
              escape);
    engine::LogCapture logs;
    EXPECT_TRUE(escape->runDevilSkill());
    EXPECT_EQ(escape->castFrequency, 1);
    EXPECT_TRUE(logs.contains("DevilSkillEscape"));
    ASSERT_EQ(stage.calls.size(), 2u);
    EXPECT_EQ(stage.calls[0].op, "removeEffect");
    EXPECT_EQ(stage.calls[0].values[0], 35);
    EXPECT_EQ(stage.calls[1].op, "escape");
    EXPECT_FLOAT_EQ(stage.calls[1].values[0], 3.2f);
}

TEST_F(DevilSkillWorld, RageIsCastOnRageRoundsOnlyAndNeverByTheNormalChoice)
{
    DevilSkillRage* rage = DevilSkillRage::devilSkill();
    DevilSkill* listedRage = make("Rage", 99, {});
    DevilSkill* attack = make("Attack", 3, {});
    bool strikesFirst = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({listedRage, attack}), strikesFirst, 50.0f, 1, rage,
                                                            true),
              rage);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({listedRage, attack}), strikesFirst, 50.0f, 1, rage,
                                                            false),
              attack);
}

TEST_F(DevilSkillWorld, ADevilWithoutSkillsCastsNothingAndSaysSo)
{
    engine::LogCapture logs;
    bool strikesFirst = true;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(nullptr, strikesFirst, 50.0f, 1, nullptr, false), nullptr);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(engine::Array::create(), strikesFirst, 50.0f, 1, nullptr,
                                                            false),
              nullptr);
    EXPECT_EQ(logs.count("DevilSkillManager: the devil has no skills to cast"), 2);
    EXPECT_TRUE(strikesFirst);
}

TEST_F(DevilSkillWorld, AnIndexOutsideTheListAnswersNoSkillWithALogLine)
{
    DevilSkill* only = make("Attack", 1, {});
    engine::Array* skills = listOf({only});
    engine::LogCapture logs;
    EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(skills, 0), only);
    for (int index : {-1, 1, 7}) EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(skills, index), nullptr);
    EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(nullptr, 0), nullptr);
    EXPECT_TRUE(logs.contains("DevilSkillManager: devil skill index 7 outside the devil's 1 skills"));
    EXPECT_TRUE(logs.contains("DevilSkillManager: devil skill index 0 outside the devil's 0 skills"));
}

// ---- what each skill hands to the battle ----

struct CastCase {
    const char* what;
    const char* type;
    std::vector<std::string> params;
    std::vector<uint32_t> rolls;
    std::vector<RecordedCall> expected;
    int baseATKBuff;
};

class DevilSkillCast : public DevilSkillWorld, public ::testing::WithParamInterface<CastCase> {};

TEST_P(DevilSkillCast, HandsTheComputedValuesToTheBattle)
{
    const CastCase& c = GetParam();
    DevilSkill* skill = make(c.type, 5, c.params);
    scriptRandom(c.rolls);
    EXPECT_TRUE(skill->runDevilSkill());
    ASSERT_EQ(stage.calls.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(stage.calls[i].op, c.expected[i].op) << c.what;
        EXPECT_EQ(stage.calls[i].values, c.expected[i].values) << c.what;
    }
    EXPECT_EQ(stage.baseATKPercentBuff, c.baseATKBuff) << c.what;
    EXPECT_EQ(skill->castFrequency, 4);
}

// The stage's devil has base attack 55 and max HP 1000; the hero max HP 800.
INSTANTIATE_TEST_SUITE_P(
    Skills, DevilSkillCast,
    ::testing::Values(
        CastCase{"attack, fixed amount", "Attack", {"0", "100", "100"}, {}, {{"attack", {100}}}, 0},
        CastCase{"attack, top of the range", "Attack", {"0", "100", "150"}, {49}, {{"attack", {149}}}, 0},
        CastCase{"attack, range wraps", "Attack", {"0", "100", "150"}, {50}, {{"attack", {100}}}, 0},
        CastCase{"attack, hi below lo", "Attack", {"0", "100", "20"}, {}, {{"attack", {100}}}, 0},
        CastCase{"attack, percent over base attack", "Attack", {"1", "20", "20"}, {}, {{"attack", {66}}}, 0},
        CastCase{"attack, percent of hero max HP", "Attack", {"2", "25", "25"}, {}, {{"attack", {200}}}, 0},
        CastCase{"attack, base-attack buff", "Attack", {"3", "80", "80"}, {}, {{"attack", {99}}}, 80},
        CastCase{"attack, unknown kind", "Attack", {"9", "80", "80"}, {}, {}, 0},
        CastCase{"healing, fixed ignores parameter 2", "Healing", {"0", "50", "999"}, {}, {{"healing", {50}}}, 0},
        CastCase{"healing, percent of devil max HP", "Healing", {"1", "10", "20"}, {5}, {{"healing", {150}}}, 0},
        CastCase{"healing, unknown kind", "Healing", {"4", "10", "20"}, {}, {}, 0},
        CastCase{"slot lock for good", "Slot Lock", {"7", "1", "-5", "2"}, {}, {{"slotLock", {7, 1, -1, 2}}}, 0},
        CastCase{"slot lock, random slots", "Slot Lock", {"0", "2", "3", "-1"}, {}, {{"slotLock", {0, 2, 3, -1}}}, 0},
        CastCase{"special card stops at the empty entry", "Special Card", {"2;3;10", "", "1;1;1", "", "1"}, {},
                 {{"specialCard", {1, 2, 3, 10}}}, 0},
        CastCase{"special card, two entries", "Special Card", {"2;3;10", "4;1;0"}, {},
                 {{"specialCard", {0, 2, 3, 10, 4, 1, 0}}}, 0},
        CastCase{"imprison", "Imprison", {"1", "2", "3"}, {}, {{"imprison", {1, 2, 3}}}, 0},
        CastCase{"rage, listed with kind 0", "Rage", {"0", "40", "40"}, {}, {{"rage", {40}}}, 0},
        CastCase{"rage, listed with kind 4", "Rage", {"4"}, {}, {{"rage", {99}}}, 80},
        CastCase{"rage, listed with an unknown kind", "Rage", {"6"}, {}, {}, 0}));

TEST_F(DevilSkillWorld, ASlotLockDisablesItselfUntilTheDevilSideReenablesIt)
{
    DevilSkill* lock = make("Slot Lock", 99, {"0", "1", "-5", "0"});
    engine::Array* skills = listOf({lock});
    bool strikesFirst = false;
    ASSERT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 1, nullptr, false), lock);
    lock->runDevilSkill();
    EXPECT_TRUE(lock->isDisabled);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 2, nullptr, false), nullptr);
    lock->isDisabled = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 3, nullptr, false), lock);
}

TEST_F(DevilSkillWorld, AMalformedSpecialCardEntryIsSkippedWithALogLine)
{
    DevilSkillSpecialCard* skill = static_cast<DevilSkillSpecialCard*>(make("Special Card", 1, {"2;x;1", "2;3", "3;2;5"}));
    engine::LogCapture logs;
    engine::Array* bags = skill->getSpecialCardBags();
    ASSERT_EQ(bags->count(), 1u);
    EXPECT_EQ(static_cast<ParamObject*>(bags->objectAtIndex(0))->_values[0], 3);
    EXPECT_EQ(logs.count("DevilSkillSpecialCard: entry 0 \"2;x;1\" is not three numbers separated by \";\""), 1);
    EXPECT_TRUE(logs.containsSubstring("entry 1 \"2;3\""));
}

TEST_F(DevilSkillWorld, TheBuiltInRageAddsEightyPercentAndRagesEveryTenRounds)
{
    DevilSkillRage* rage = DevilSkillRage::devilSkill();
    EXPECT_EQ(rage->getDevilSkillType(), DevilSkillType_Rage);
    EXPECT_EQ(rage->rageAttackKind, 4);
    EXPECT_EQ(rage->getRageStartRound(), 10);
    EXPECT_EQ(rage->getRageLoopRound(), 10);
    EXPECT_TRUE(rage->runDevilSkill());
    EXPECT_EQ(stage.baseATKPercentBuff, 80);
    ASSERT_EQ(stage.calls.size(), 1u);
    EXPECT_EQ(stage.calls[0].values[0], 99);

    DevilSkillRage* listed = static_cast<DevilSkillRage*>(make("Rage", 99, {"4", "0", "0", "6", "-2"}));
    EXPECT_EQ(listed->getRageStartRound(), 6);
    EXPECT_EQ(listed->getRageLoopRound(), 10);
}

TEST_F(DevilSkillWorld, OutsideABattleNoSkillActsOrSpendsACast)
{
    DevilSkillStage::setCurrent(nullptr);
    engine::LogCapture logs;
    for (const char* type : {"Attack", "Healing", "Slot Lock", "Escape", "Special Card", "Imprison", "Rage"}) {
        DevilSkill* skill = make(type, 2, {"0", "10", "10"});
        EXPECT_FALSE(skill->runDevilSkill()) << type;
        EXPECT_EQ(skill->castFrequency, 2) << type;
        EXPECT_FALSE(skill->isDisabled) << type;
    }
    EXPECT_TRUE(logs.contains("DevilSkillAttack: no battle is running"));
    EXPECT_TRUE(stage.calls.empty());
}
