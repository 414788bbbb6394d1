/*
 * Covers the devil's skills from building them out of dictionaries, through choosing one for a
 * round, to what a cast does to the battle. make() sends a dictionary through the real factory,
 * chooseDevilSkillForCasting() picks from a list, and runDevilSkill() acts, lowers the cast count
 * where that applies and starts delayed effects. DevilSkillWorld supplies the battle, hero, devil
 * and clock the tests share. Random draws are scripted wherever a result depends on them, and time
 * moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/Effect.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "DevilSkillWorld.h"
#include "InGame/DevilIconSprite.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "base/Array.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"

namespace {

// The default window of 0 to 100 and chance of 100 let a skill through at any HP above 0, so a
// test has to name just the rule it is about. The result is null for a type the factory does not
// know.
DevilSkill* make(const std::string& type, int frequency, const std::vector<std::string>& params, int chance = 100,
                 int minHP = 0, int maxHP = 100)
{
    return DevilSkillManager::getDevilSkill(devilSkillDict(type, frequency, params, chance, minHP, maxHP));
}

// The order matters: the choice goes through the list from the front.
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
    // Escape, Imprison and Rage expect 0 here.
    int startRound;  // read from the parameter the class names
};

class DevilSkillFactory : public DevilSkillWorld, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(DevilSkillFactory, BuildsTheNamedClassWithItsStartRound)
{
    const FactoryCase& c = GetParam();
    // From index 1 on, each parameter is 10 plus its index, so the start round shows which one was
    // read: 13 for Attack and Healing comes from index 3, 14 for Slot Lock from index 4 and 15 for
    // Special Card from index 5. Names must match whole and in case, so "attack" and "Slot" build
    // nothing.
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
    // The rest of the entry stays valid, so the missing type alone is what stops the build.
    dict->removeObjectForKey("devilSkillType");
    EXPECT_EQ(DevilSkillManager::getDevilSkill(dict), nullptr);
    EXPECT_TRUE(logs.containsSubstring("devilSkillType"));
    EXPECT_EQ(DevilSkillManager::getDevilSkill(nullptr), nullptr);
}

struct FrequencyCase {
    // 0 and below marks a first-strike skill, 99 and above an unlimited one, and anything between
    // is a number of casts.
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
    // A first-strike skill is counted down as well, from 0 to -1 and from -2 to -3. An unlimited
    // one keeps its number.
    EXPECT_EQ(skill->castFrequency, c.unlimited ? c.castFrequency : c.castFrequency - 1);
}

INSTANTIATE_TEST_SUITE_P(Values, DevilSkillFrequency,
                         ::testing::Values(FrequencyCase{-2, true, false}, FrequencyCase{0, true, false},
                                           FrequencyCase{1, false, false}, FrequencyCase{98, false, false},
                                           FrequencyCase{99, false, true}, FrequencyCase{120, false, true}));

TEST_F(DevilSkillWorld, AParameterPastTheEndReadsZero)
{
    // Reading a number takes the leading digits and stops at the first letter, so "7abc" gives 7.
    DevilSkill* skill = make("Attack", 1, {"7abc"});
    EXPECT_EQ(skill->getFloatValueFromParamArry(0), 7);
    EXPECT_STREQ(skill->getStrValueFromParamArry(1), "0");
    // A negative index is treated like one past the end.
    EXPECT_STREQ(skill->getStrValueFromParamArry(-1), "0");
}

// ---- the choice rules ----

struct ChoiceCase {
    const char* what;
    // The HP window leaves out its lower bound and includes its upper one: with 30 to 60, an HP of
    // 60 passes and 30 does not, but 30.5 does.
    int minHP, maxHP, chance, startRound;
    float hpPercent;
    // The start round itself already counts: with 4, round 3 is too early and round 4 passes.
    int round;
    // Reduced modulo 100 and passed when not above the chance. With a chance of 40, 140 becomes 40
    // and passes, while 41 fails.
    uint32_t roll;
    bool chosen;
};

class DevilSkillChoice : public DevilSkillWorld, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DevilSkillChoice, NormalRulesPickOrPass)
{
    const ChoiceCase& c = GetParam();
    DevilSkill* skill = make("Attack", 3, {"0", "10", "10", std::to_string(c.startRound)}, c.chance, c.minHP, c.maxHP);
    // One number is enough, as the single skill draws at most once.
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
    // Just one number is scripted. An HP of 20 lies outside 30 to 60, so the first skill must be
    // dropped before it draws. The second then takes the 50, which equals its chance and passes.
    scriptRandom({50});
    bool strikesFirst = false;
    DevilSkill* picked = DevilSkillManager::chooseDevilSkillForCasting(listOf({outOfWindow, inWindow}), strikesFirst,
                                                                       20.0f, 1, nullptr, false);
    EXPECT_EQ(picked, inWindow);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
}

TEST_F(DevilSkillWorld, AFirstStrikeSkillIsCastOnceWhenTheDevilStrikesFirstAndNeverByTheNormalChoice)
{
    // A frequency of 0 makes this a first-strike skill.
    DevilSkill* opener = make("Attack", 0, {"0", "30", "30"});
    bool strikesFirst = true;
    engine::Array* skills = listOf({opener});
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), opener);
    // The flag is passed by reference and used up by the choice, as is the skill's own mark, so
    // the opener cannot be picked twice.
    EXPECT_FALSE(strikesFirst);
    EXPECT_FALSE(opener->isFirstStrike);
    // Takes the frequency from 0 to -1, which leaves the normal choice no casts to spend.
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
        // Choosing spends nothing; the count goes down in runDevilSkill(), which is why the two
        // must alternate here.
        ASSERT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), skill);
        skill->runDevilSkill();
    }
    EXPECT_EQ(skill->castFrequency, 0);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 100.0f, 1, nullptr, false), nullptr);
}

TEST_F(DevilSkillWorld, AnEscapeIsAlwaysCastWhenReachedAndKeepsItsCasts)
{
    DevilSkill* never = make("Attack", 3, {}, 100, 90, 100);
    // Chance 0 and a window of 90 to 100 would both speak against a cast at 10 percent HP, but an
    // escape skips those rules. It still waits for its turn in the list, behind the attack that
    // the window rules out.
    DevilSkill* escape = make("Escape", 1, {}, 0, 90, 100);
    bool strikesFirst = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({never, escape}), strikesFirst, 10.0f, 1, nullptr,
                                                            false),
              escape);
    engine::LogCapture logs;
    EXPECT_TRUE(escape->runDevilSkill());
    // The cast reports success yet leaves the count at 1.
    EXPECT_EQ(escape->castFrequency, 1);
    EXPECT_TRUE(logs.contains("DevilSkillEscape"));
}

TEST_F(DevilSkillWorld, AnEscapeTakesDownTheBannerAndTheDevilIsGoneAfterThreePointTwoSeconds)
{
    DevilSkill* escape = make("Escape", 1, {});
    // Puts up a banner first, so that the escape has one to take down.
    battle->addGeneralDebuffEffect("Escaping in 2 rounds");
    battle->runDevilSkill(escape);
    ASSERT_NE(battle->getEffectByType(EffectType_DevilMessage), nullptr);  // the devil's banner, faded out at once
    advance(0.5f);
    EXPECT_EQ(battle->getEffectByType(EffectType_DevilMessage), nullptr);
    EXPECT_FALSE(devil->isEscape());
    advance(2.6f);  // 3.1 s
    EXPECT_FALSE(devil->isEscape());
    // Brings the total to 3.3 s, past the 3.2 s at which the devil goes.
    advance(0.2f);
    EXPECT_TRUE(devil->isEscape());
}

TEST_F(DevilSkillWorld, ABattleEndingBeforeTheEscapeLeavesTheDevilInPlace)
{
    make("Escape", 1, {})->runDevilSkill();
    advance(1.0f);
    leaveBattle();
    // 4 s after the cast, well past the 3.2 s delay, so a pending escape would have struck by now.
    advance(3.0f);
    EXPECT_FALSE(devil->isEscape());
}

TEST_F(DevilSkillWorld, RageIsCastOnRageRoundsOnlyAndNeverByTheNormalChoice)
{
    // The devil's rage skill is handed over beside the list, and the last argument says whether
    // this is a rage round. On such a round it goes ahead of everything listed.
    DevilSkillRage* rage = DevilSkillRage::devilSkill();
    DevilSkill* listedRage = make("Rage", 99, {});
    DevilSkill* attack = make("Attack", 3, {});
    bool strikesFirst = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({listedRage, attack}), strikesFirst, 50.0f, 1, rage,
                                                            true),
              rage);
    // On other rounds the listed Rage is passed over although it stands first and is unlimited,
    // and the attack behind it is taken.
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(listOf({listedRage, attack}), strikesFirst, 50.0f, 1, rage,
                                                            false),
              attack);
}

TEST_F(DevilSkillWorld, ADevilWithoutSkillsCastsNothingAndSaysSo)
{
    engine::LogCapture logs;
    bool strikesFirst = true;
    // A null list and an empty one count as the same thing, each with its own log line.
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(nullptr, strikesFirst, 50.0f, 1, nullptr, false), nullptr);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(engine::Array::create(), strikesFirst, 50.0f, 1, nullptr,
                                                            false),
              nullptr);
    EXPECT_EQ(logs.count("DevilSkillManager: the devil has no skills to cast"), 2);
    // With nothing cast, the first strike is not used up.
    EXPECT_TRUE(strikesFirst);
}

TEST_F(DevilSkillWorld, AnIndexOutsideTheListAnswersNoSkillWithALogLine)
{
    DevilSkill* only = make("Attack", 1, {});
    engine::Array* skills = listOf({only});
    engine::LogCapture logs;
    EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(skills, 0), only);
    // Valid indexes run from 0 to the count less one, so 1 is already outside a list of one.
    for (int index : {-1, 1, 7}) EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(skills, index), nullptr);
    EXPECT_EQ(DevilSkillManager::getDevilSkillAtIndex(nullptr, 0), nullptr);
    EXPECT_TRUE(logs.contains("DevilSkillManager: devil skill index 7 outside the devil's 1 skills"));
    // A null list is reported as having 0 skills.
    EXPECT_TRUE(logs.contains("DevilSkillManager: devil skill index 0 outside the devil's 0 skills"));
}

// ---- what each skill does to the battle ----

struct AttackCase {
    const char* what;
    const char* type;
    // Parameter 0 is the kind, 1 and 2 are the amount's lo and hi. For Attack, kind 0 is a plain
    // amount, kind 1 a percentage on top of base attack (55 * 1.2 = 66), kind 2 a share of the
    // hero's max HP (800 * 25% = 200), and kind 3 a lasting buff that the attack then uses (55 *
    // 1.8 = 99). Rage kind 4 gives the same 80 percent without reading an amount.
    std::vector<std::string> params;
    // The amount is lo plus the roll modulo hi - lo, so 100 to 150 gives 149 for a roll of 49 and
    // 100 again for 50; hi itself is not reached. Where hi is not above lo, the amount is lo and
    // no roll is needed.
    std::vector<uint32_t> rolls;
    int damage;  // 0: no attack
    int baseATKBuff;
};

class DevilSkillAttackCast : public DevilSkillWorld, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(DevilSkillAttackCast, TheDevilStrikesTheHeroTwoPointEightSecondsLater)
{
    const AttackCase& c = GetParam();
    DevilSkill* skill = make(c.type, 5, c.params);
    scriptRandom(c.rolls);
    EXPECT_TRUE(skill->runDevilSkill());
    // The cast is spent at once, also for an unknown kind that leads to no attack.
    EXPECT_EQ(skill->castFrequency, 4);
    // The damage is worked out when the skill is cast and kept by the devil until the hit lands.
    EXPECT_EQ(devil->getSpecialATK(), c.damage) << c.what;
    EXPECT_EQ(devil->buffBaseATKPercent, c.baseATKBuff) << c.what;
    // The attack starts 2.8 s on; after its 0.5 s lead two shows of the
    // number change nothing, the third hit, 0.3 s after them, does.
    advance(3.85f);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP) << c.what;
    // Brings the total to 4.1 s. The hit comes at about 3.9 s, between the two checks.
    advance(0.25f);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP - c.damage) << c.what;
    // The label has to follow the hit points, and for a damage of 0 it still reads 800/800.
    EXPECT_EQ(heroHPLabel(), std::to_string(kHeroMaxHP - c.damage) + "/800") << c.what;
}

// The devil has base attack 55 and max HP 1000; the hero max HP 800.
INSTANTIATE_TEST_SUITE_P(
    Skills, DevilSkillAttackCast,
    ::testing::Values(AttackCase{"fixed amount", "Attack", {"0", "100", "100"}, {}, 100, 0},
                      AttackCase{"top of the range", "Attack", {"0", "100", "150"}, {49}, 149, 0},
                      AttackCase{"range wraps", "Attack", {"0", "100", "150"}, {50}, 100, 0},
                      AttackCase{"hi below lo", "Attack", {"0", "100", "20"}, {}, 100, 0},
                      AttackCase{"percent over base attack", "Attack", {"1", "20", "20"}, {}, 66, 0},
                      AttackCase{"percent of hero max HP", "Attack", {"2", "25", "25"}, {}, 200, 0},
                      AttackCase{"base-attack buff", "Attack", {"3", "80", "80"}, {}, 99, 80},
                      AttackCase{"unknown kind", "Attack", {"9", "80", "80"}, {}, 0, 0},
                      AttackCase{"rage with kind 0", "Rage", {"0", "40", "40"}, {}, 40, 0},
                      AttackCase{"rage with kind 4", "Rage", {"4"}, {}, 99, 80},
                      AttackCase{"rage with an unknown kind", "Rage", {"6"}, {}, 0, 0}));

struct HealingCase {
    const char* what;
    // Laid out like an attack's: kind, lo and hi. The fixed kind takes parameter 1 alone, so the
    // 999 is ignored. For the percentage, a roll of 5 between 10 and 20 gives 15, and 15% of 1000
    // is 150.
    std::vector<std::string> params;
    std::vector<uint32_t> rolls;
    int heal;  // -1: no heal at all
};

class DevilSkillHealingCast : public DevilSkillWorld, public ::testing::WithParamInterface<HealingCase> {};

TEST_P(DevilSkillHealingCast, TheDevilHealsOneSecondLater)
{
    const HealingCase& c = GetParam();
    // Leaves 400 of 1000 HP, enough room for the largest heal here to show in full.
    devil->subtractHP(600);
    scriptRandom(c.rolls);
    EXPECT_TRUE(make("Healing", 5, c.params)->runDevilSkill());
    advance(0.9f);
    EXPECT_EQ(devil->getCurHP(), 400) << c.what;
    // 1.1 s in total, just past the one second delay.
    advance(0.2f);
    Effect* heal = battle->getEffectByType(EffectType_Heal);
    // An unknown kind must not even create the effect, which is more than healing by 0.
    ASSERT_EQ(heal != nullptr, c.heal >= 0) << c.what;
    advanceFrames(2);  // the heal's hit points come a frame or two after its effect
    EXPECT_EQ(devil->getCurHP(), 400 + (c.heal > 0 ? c.heal : 0)) << c.what;
    if (heal) {
        // Node 2 of the heal effect is the label with the amount.
        auto* label = static_cast<engine::LabelBMFont*>(heal->getEffectNode(2));
        EXPECT_EQ(label->getString(), "+" + std::to_string(c.heal));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DevilSkillHealingCast,
                         ::testing::Values(HealingCase{"fixed ignores parameter 2", {"0", "50", "999"}, {}, 50},
                                           HealingCase{"percent of devil max HP", {"1", "10", "20"}, {5}, 150},
                                           HealingCase{"unknown kind", {"4", "10", "20"}, {}, -1}));

struct SlotLockCase {
    const char* what;
    // Parameter 1 is the pattern, 2 the number of turns and 3 the slot, where -1 asks for a random
    // one.
    std::vector<std::string> params;
    // Slots are numbered row by row, three to a row. For a single slot the column is drawn before
    // the row: 2 and then 1 give 1 * 3 + 2 = 5. With one slot in each row there is a column draw
    // per row, so 1 and 2 give slots 1 and 5.
    std::vector<uint32_t> rolls;
    std::vector<int> lockedSlots;
    // A negative count of turns becomes -1, a lock with no end, and its label stays empty. A label
    // is also empty for 99 turns, although those are counted.
    int turns;
    const char* label;
};

class DevilSkillSlotLockCast : public DevilSkillWorld, public ::testing::WithParamInterface<SlotLockCase> {};

TEST_P(DevilSkillSlotLockCast, LocksTheUpperBoardSlots)
{
    const SlotLockCase& c = GetParam();
    scriptRandom(c.rolls);
    DevilSkill* skill = make("Slot Lock", 5, c.params);
    EXPECT_TRUE(skill->runDevilSkill());
    // Holds in every row, even where the pattern or the slot locks nothing.
    EXPECT_TRUE(skill->isDisabled);
    DeckManager* deck = DeckManager::sharedManager();
    // Goes through the whole board of nine, so a lock on the wrong slot or in the bottom row is
    // caught too.
    for (int slot = 0; slot < 9; ++slot) {
        const bool locked = std::find(c.lockedSlots.begin(), c.lockedSlots.end(), slot) != c.lockedSlots.end();
        EXPECT_EQ(deck->getCardLockCount(slot), locked ? c.turns : 0) << c.what << " slot " << slot;
        if (locked) {
            EXPECT_EQ(lockLabel(slot), c.label) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DevilSkillSlotLockCast,
    ::testing::Values(SlotLockCase{"one given slot for good", {"7", "1", "-5", "2"}, {}, {2}, -1, ""},
                      SlotLockCase{"one random slot: column, then row", {"0", "1", "3", "-1"}, {2, 1}, {5}, 3, "3"},
                      SlotLockCase{"one in each upper row", {"0", "2", "4", "-1"}, {1, 2}, {1, 5}, 4, "4"},
                      SlotLockCase{"past 98 turns shows no number", {"0", "1", "99", "0"}, {}, {0}, 99, ""},
                      SlotLockCase{"pattern 3: one in each upper row", {"0", "3", "2", "-1"}, {0, 1}, {0, 4}, 2, "2"},
                      SlotLockCase{"pattern 6 locks all six", {"0", "6", "2", "-1"}, {}, {0, 1, 2, 3, 4, 5}, 2, "2"},
                      SlotLockCase{"pattern 0 locks nothing", {"0", "0", "3", "1"}, {}, {}, 0, ""},
                      SlotLockCase{"a slot outside the upper rows locks nothing", {"0", "1", "3", "7"}, {}, {}, 0, ""}));

TEST_F(DevilSkillWorld, ACastSlotLockIsEligibleAgainOnceEveryCellIsFree)
{
    // Unlimited casts, one slot, two turns, slot 4. The cast count therefore cannot be what keeps
    // the skill back below.
    DevilSkill* lock = make("Slot Lock", 99, {"0", "1", "2", "4"});
    devil->addDevilSkill(lock);
    ASSERT_EQ(devil->getDevilSkillForCasting(), lock);
    battle->runDevilSkill(lock);
    EXPECT_TRUE(DeckManager::sharedManager()->isCardLocked(4));
    // The devil has no other skill, so a disabled lock leaves nothing to cast.
    EXPECT_EQ(devil->getDevilSkillForCasting(), nullptr);
    // The deck counts the turns and the battle draws them, so the pair is called in this order
    // each round. The two turns go to 1 and then to free.
    DeckManager::sharedManager()->updateCardLock();
    battle->updateCardLockAnim();
    EXPECT_EQ(lockLabel(4), "1");
    EXPECT_EQ(devil->getDevilSkillForCasting(), nullptr);  // a cell is still locked
    DeckManager::sharedManager()->updateCardLock();
    battle->updateCardLockAnim();
    EXPECT_TRUE(DeckManager::sharedManager()->isAllCardUnlocked());
    EXPECT_EQ(devil->getDevilSkillForCasting(), lock);
}

TEST_F(DevilSkillWorld, ResetDevilDisableClearsOnlySkillsOfThatType)
{
    DevilSkill* lock = make("Slot Lock", 3, {});
    DevilSkill* attack = make("Attack", 3, {});
    lock->isDisabled = attack->isDisabled = true;
    devil->addDevilSkill(lock);
    devil->addDevilSkill(attack);
    // Goes by the type given, so the attack keeps a mark set for another reason.
    devil->resetDevilDisable(DevilSkillType_SlotLock);
    EXPECT_FALSE(lock->isDisabled);
    EXPECT_TRUE(attack->isDisabled);
}

TEST_F(DevilSkillWorld, SpecialCardTurnsPlainHandCardsIntoSpecialCardsAfterTheFlash)
{
    CardObject* joker = CardObject::jokerCard();
    // The joker is in the hand as well, to show that it is passed over.
    DeckManager::sharedManager()->transferCard(joker, CardBelongTo_PlayerHand);
    std::vector<CardObject*> plain;
    for (CardNum num : {CardNum_2, CardNum_5, CardNum_9, CardNum_K}) plain.push_back(giveHandCard(num, CardSuit_Heart));
    // Either position picks among the plain hand cards off the board.
    EXPECT_TRUE(make("Special Card", 5, {"2;3;10", "", "1;1;1", "", "1"})->runDevilSkill());
    int pending = 0;
    for (CardObject* card : plain) pending += card->isSpecialPending ? 1 : 0;
    // The cards are chosen and marked at once but change only after the flash, so for a moment
    // they are pending and still plain.
    EXPECT_EQ(pending, 3);
    EXPECT_FALSE(plain[0]->isPoisonCard() || plain[1]->isPoisonCard() || plain[2]->isPoisonCard());
    advance(0.3f);
    int poisoned = 0;
    // Which three of the four cards are hit is left to chance, so they are counted rather than
    // named.
    for (CardObject* card : plain) {
        if (!card->isPoisonCard()) continue;
        ++poisoned;
        EXPECT_EQ(card->specialCardValue, 10);
        // The mark has to go once the card has changed.
        EXPECT_FALSE(card->isSpecialPending);
    }
    EXPECT_EQ(poisoned, 3);
    EXPECT_FALSE(joker->isContainSpecialEffect());
}

TEST_F(DevilSkillWorld, ImprisonJailsTheLeaderForParameterTwoTurns)
{
    Item* leader = equip(0);
    Item* other = equip(1);
    // Parameter 2 is the "3", the number of turns; the values before it differ so that a wrong
    // index would show.
    EXPECT_TRUE(make("Imprison", 5, {"1", "2", "3"})->runDevilSkill());
    EXPECT_EQ(leader->itemImprisonedTurns, 3);
    EXPECT_EQ(other->itemImprisonedTurns, 0);
    // Icon 0 belongs to the leader, and its label repeats the turns left.
    DevilIconSprite* icon = battle->getDevilIconSprite(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->devilIconJailCntLabel->isVisible());
    EXPECT_EQ(icon->devilIconJailCntLabel->getString(), "3");
}

TEST_F(DevilSkillWorld, ImprisonWithoutALeaderJailsNobody)
{
    // Position 0, the leader's, stays empty.
    Item* other = equip(2);
    engine::LogCapture logs;
    // The cast still counts as done, although nobody is jailed.
    EXPECT_TRUE(make("Imprison", 5, {"1", "2", "3"})->runDevilSkill());
    EXPECT_EQ(other->itemImprisonedTurns, 0);
    EXPECT_FALSE(battle->getDevilIconSprite(0)->devilIconJailCntLabel->isVisible());
    EXPECT_TRUE(logs.containsSubstring("no leader card"));
}

TEST_F(DevilSkillWorld, RageClearsTheDevilsDebuffsAndGlowsOneSecondLater)
{
    ASSERT_TRUE(devil->addDebuff(DebuffType_Freeze, 2, -1));
    ASSERT_TRUE(devil->addDebuff(DebuffType_NerfATK, 2, 30));
    // Shows the freeze icon, so that there is something on screen for the rage to clear.
    battle->setStatNode(DebuffType_Freeze, 2);
    EXPECT_TRUE(make("Rage", 99, {"0", "40", "40"})->runDevilSkill());
    EXPECT_EQ(devil->getDebuffArray()->count(), 0u);
    // -1 marks the first status place as empty. Its node stays in the tree and is merely made
    // invisible.
    EXPECT_EQ(battle->statIconType[0], -1);
    EXPECT_EQ(battle->stateIconNode->getChildByTag(0)->getOpacity(), 0);
    EXPECT_FALSE(battle->isRageEffectShown());
    // The debuffs went with the cast itself, while the glow waits one second.
    advance(1.1f);
    EXPECT_TRUE(battle->isRageEffectShown());
    advance(3.0f);  // the skill attack's real hit, about 3.9 s on
    // Kind 0 with 40 to 40 takes exactly 40 from the hero's 800.
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP - 40);
    battle->removeRageEffect();
    EXPECT_FALSE(battle->isRageEffectShown());
}

TEST_F(DevilSkillWorld, ASlotLockDisablesItselfUntilTheDevilSideReenablesIt)
{
    // Unlimited casts and a lock without end, so the disabled mark alone decides the choices
    // below.
    DevilSkill* lock = make("Slot Lock", 99, {"0", "1", "-5", "0"});
    engine::Array* skills = listOf({lock});
    bool strikesFirst = false;
    ASSERT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 1, nullptr, false), lock);
    lock->runDevilSkill();
    EXPECT_TRUE(lock->isDisabled);
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 2, nullptr, false), nullptr);
    // The choice reads the mark but does not lift it; here the test does what the devil's side
    // does in a battle.
    lock->isDisabled = false;
    EXPECT_EQ(DevilSkillManager::chooseDevilSkillForCasting(skills, strikesFirst, 50.0f, 3, nullptr, false), lock);
}

TEST_F(DevilSkillWorld, AMalformedSpecialCardEntryIsSkippedWithALogLine)
{
    // The first entry has a letter in the middle and the second has two parts. The third is sound
    // and has to survive its bad neighbours.
    DevilSkillSpecialCard* skill = static_cast<DevilSkillSpecialCard*>(make("Special Card", 1, {"2;x;1", "2;3", "3;2;5"}));
    engine::LogCapture logs;
    engine::Array* bags = skill->getSpecialCardBags();
    ASSERT_EQ(bags->count(), 1u);
    // Slot 0 of the bag holds the entry's first number.
    EXPECT_EQ(static_cast<ParamObject*>(bags->objectAtIndex(0))->_values[0], 3);
    // The number in the log is the parameter's index, counted from 0.
    EXPECT_EQ(logs.count("DevilSkillSpecialCard: entry 0 \"2;x;1\" is not three numbers separated by \";\""), 1);
    EXPECT_TRUE(logs.containsSubstring("entry 1 \"2;3\""));
}

TEST_F(DevilSkillWorld, TheBuiltInRageAddsEightyPercentAndRagesEveryTenRounds)
{
    // Made without a dictionary, so its kind and rounds are its own defaults.
    DevilSkillRage* rage = DevilSkillRage::devilSkill();
    EXPECT_EQ(rage->getDevilSkillType(), DevilSkillType_Rage);
    EXPECT_EQ(rage->rageAttackKind, 4);
    EXPECT_EQ(rage->getRageStartRound(), 10);
    EXPECT_EQ(rage->getRageLoopRound(), 10);
    EXPECT_TRUE(rage->runDevilSkill());
    EXPECT_EQ(devil->buffBaseATKPercent, 80);
    // The devil's base attack of 55 raised by 80 percent: 55 * 1.8 = 99.
    EXPECT_EQ(devil->getSpecialATK(), 99);

    // For a listed rage, parameter 3 is the start round and 4 the loop. A loop of -2 is not
    // usable, so the ten rounds of the built-in skill apply.
    DevilSkillRage* listed = static_cast<DevilSkillRage*>(make("Rage", 99, {"4", "0", "0", "6", "-2"}));
    EXPECT_EQ(listed->getRageStartRound(), 6);
    EXPECT_EQ(listed->getRageLoopRound(), 10);
}

TEST_F(DevilSkillWorld, OnItsRageRoundADevilWithoutARageSkillCastsTheBuiltInOneAndRagesOn)
{
    devil->addDevilSkill(make("Attack", 3, {"0", "10", "10"}));
    // Round 10 is the start round of the built-in rage.
    GameManager::sharedManager()->_round = 10;
    DevilSkill* cast = devil->getDevilSkillForCasting();
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->getDevilSkillType(), DevilSkillType_Rage);
    EXPECT_STREQ(cast->getDisplayName(), "狂暴之力");
    // The built-in skill is cast without joining the devil's own list, which still holds the
    // attack alone.
    EXPECT_EQ(devil->getDevilSkillArry()->count(), 1u);
    EXPECT_TRUE(devil->rage);
    // One loop of ten rounds after the first rage.
    GameManager::sharedManager()->_round = 20;
    EXPECT_TRUE(devil->isRage());
}

TEST_F(DevilSkillWorld, OutsideABattleNoSkillActsOrSpendsACast)
{
    // Must come before the casts: each skill looks for a running battle first and gives up before
    // it changes anything.
    leaveBattle();
    engine::LogCapture logs;
    struct Case { const char* type; const char* log; };
    const Case cases[] = {{"Attack", "DevilSkillAttack"},       {"Healing", "DevilSkillHealing"},
                          {"Slot Lock", "DevilSkillSlotLock"},  {"Escape", "DevilSkillEscape"},
                          {"Special Card", "DevilSkillSpecialCard"}, {"Imprison", "DevilSkillImprison"},
                          {"Rage", "DevilSkillRage"}};
    for (const Case& c : cases) {
        DevilSkill* skill = make(c.type, 2, {"0", "10", "10"});
        // False tells the caller that nothing was cast, and neither the count nor the disabled
        // mark has moved.
        EXPECT_FALSE(skill->runDevilSkill()) << c.type;
        EXPECT_EQ(skill->castFrequency, 2) << c.type;
        EXPECT_FALSE(skill->isDisabled) << c.type;
        EXPECT_TRUE(logs.contains(std::string(c.log) + ": no battle is running")) << c.type;
    }
    // Longer than the 1 s before a heal, the 2.8 s before an attack and the 3.2 s before an
    // escape, so anything started in spite of the refusal would have begun.
    advance(3.5f);
    EXPECT_EQ(devil->getSpecialATK(), 0);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP);
    EXPECT_TRUE(DeckManager::sharedManager()->isAllCardUnlocked());
}
