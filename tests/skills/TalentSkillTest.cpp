/*
 * Pins down the numbers that the four talent classes give for attack, defence, stats and special
 * effects. A table row holds a parameter list, the situation asked about and the expected answers;
 * a small helper builds the talent, and the test puts the situation to it. Most factors come back
 * as percents, so "1.5" is expected as 150. Defence and stat talents answer the same stat and
 * attack questions, so they share one checking function. Only the team set test depends on the
 * hero's equipment, which it changes before asking.
 */
#include <string>
#include <vector>

#include "Battle/SkillAttackBuff.h"
#include "Battle/SkillDefenceBuff.h"
#include "Battle/SkillSpecialBuff.h"
#include "Battle/SkillStatBuff.h"
#include "SkillFixture.h"

namespace {

using Params = std::vector<std::string>;

class TalentSkillTest : public SkillFixture {};

// These helpers pair a class with its group text, so a row needs nothing but the parameters, whose
// meaning depends on their position.
Skill* attackBuff(const Params& p) { return SkillAttackBuff::skill(skillDict("Attack Buff", p)); }
Skill* defenceBuff(const Params& p) { return SkillDefenceBuff::skill(skillDict("Defence Buff", p)); }
Skill* statBuff(const Params& p) { return SkillStatBuff::skill(skillDict("Stat Buff", p)); }
Skill* specialBuff(const Params& p) { return SkillSpecialBuff::skill(skillDict("Special Buff", p)); }

TEST_F(TalentSkillTest, ConstructorsSetTypeAndGroup)
{
    // Empty parameter lists are enough because type and group come from the class. The array order
    // matches the group numbers 1 to 4.
    Skill* skills[] = {attackBuff({}), defenceBuff({}), statBuff({}), specialBuff({})};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(skills[i]->getSkillType(), SkillType_DevilCardTalentSkill);
        EXPECT_EQ(skills[i]->getSkillGroup(), i + 1);
    }
}

// Parameters: kind, hero, attribute, group, hand, lines, hp, factors 7..10.
struct AttackCase {
    const char* name;
    Params params;
    TalentContext context;
    // Without a match the player answer is 100, a neutral percent, while the card and hand answers
    // are 0.
    float toPlayer, toDevilCard, withHand;
};

TEST_F(TalentSkillTest, AttackBuffAnswersByKindAndConditions)
{
    TalentContext any;
    TalentContext halfHP;
    // The player question reads the hp parameter as a fraction and the card question as a percent.
    // A positive value is a lower bound: 0.5 or 50 passes at half hp and fails at 0.2. For cards a
    // negative value is an upper bound: -30 passes at 0.2 and fails at 0.5. For the player, -0.3
    // refuses 0.2 and accepts 0.
    halfHP.hpFraction = 0.5f;
    TalentContext lowHP;
    lowHP.hpFraction = 0.2f;
    TalentContext deadHero;
    deadHero.hpFraction = 0.0f;
    TalentContext threeLines;
    // A positive lines parameter asks for at least that many and a negative one for at most: 3
    // refuses two lines, -2 refuses three.
    threeLines.lines = 3;
    TalentContext twoLines;
    twoLines.lines = 2;
    TalentContext woodBeast;
    woodBeast.attribute = 2;
    woodBeast.devilGroup = 2;
    // The copies build on each other, adding the hero type and then the hand, so that two rows can
    // differ in a single condition.
    TalentContext woodBeastWarrior = woodBeast;
    woodBeastWarrior.heroType = 1;
    TalentContext flush = woodBeastWarrior;
    flush.hand = 3;
    // Kind 2 has two pairs of factors: 7 and 8 when the card matches, 9 and 10 when the hero
    // matches too, hence 110/120 against 150/160. Kind 4 picks its hand bonus the same way, 20
    // without the hero and 60 with him. Kind 5 uses another layout: positions 5 and 6 hold the
    // player and card factors, not lines and hp, and position 7 a bonus for the matching hero. Its
    // player factor ignores the card's attribute.
    const AttackCase cases[] = {
        {"kind 0, no conditions", {"0", "0", "0", "0", "0", "0", "0", "1.5", "1.2"}, any, 150, 120, 0},
        {"kind 0, hp 0.5 at half", {"0", "0", "0", "0", "0", "0", "0.5", "1.5"}, halfHP, 150, 0, 0},
        {"kind 0, hp 0.5 below", {"0", "0", "0", "0", "0", "0", "0.5", "1.5"}, lowHP, 100, 0, 0},
        {"kind 0, hp -0.3 alive", {"0", "0", "0", "0", "0", "0", "-0.3", "1.5"}, lowHP, 100, 0, 0},
        {"kind 0, hp -0.3 dead", {"0", "0", "0", "0", "0", "0", "-0.3", "1.5"}, deadHero, 150, 0, 0},
        {"kind 0, hp -1 always", {"0", "0", "0", "0", "0", "0", "-1", "1.5"}, lowHP, 150, 0, 0},
        {"card hp 50 at half", {"0", "0", "0", "0", "0", "0", "50", "1", "1.3"}, halfHP, 100, 130, 0},
        {"card hp 50 below", {"0", "0", "0", "0", "0", "0", "50", "1", "1.3"}, lowHP, 100, 0, 0},
        {"card hp -30 at 20%", {"0", "0", "0", "0", "0", "0", "-30", "1", "1.3"}, lowHP, 100, 130, 0},
        {"card hp -30 at half", {"0", "0", "0", "0", "0", "0", "-30", "1", "1.3"}, halfHP, 100, 0, 0},
        {"lines 3 with 3", {"0", "0", "0", "0", "0", "3", "0", "1.5", "1.2"}, threeLines, 150, 120, 0},
        {"lines 3 with 2", {"0", "0", "0", "0", "0", "3", "0", "1.5", "1.2"}, twoLines, 100, 0, 0},
        {"lines -2 with 2", {"0", "0", "0", "0", "0", "-2", "0", "1.5", "1.2"}, twoLines, 150, 120, 0},
        {"lines -2 with 3", {"0", "0", "0", "0", "0", "-2", "0", "1.5", "1.2"}, threeLines, 100, 0, 0},
        {"kind 0 wrong attribute", {"0", "0", "3", "0", "0", "0", "0", "1.5", "1.2"}, woodBeast, 100, 0, 0},
        {"kind 2 match, hero too", {"2", "1", "2", "2", "0", "0", "0", "1.1", "1.2", "1.5", "1.6"},
         woodBeastWarrior, 150, 160, 0},
        {"kind 2 match, other hero", {"2", "1", "2", "2", "0", "0", "0", "1.1", "1.2", "1.5", "1.6"}, woodBeast, 110,
         120, 0},
        {"kind 2 no match", {"2", "1", "3", "2", "0", "0", "0", "1.1", "1.2", "1.5", "1.6"}, woodBeast, 100, 0, 0},
        {"kind 1 flush", {"1", "1", "2", "2", "3", "0", "0", "0.4"}, flush, 100, 0, 40},
        {"kind 1 other hand", {"1", "1", "2", "2", "5", "0", "0", "0.4"}, flush, 100, 0, 0},
        {"kind 4 partial", {"4", "3", "2", "2", "3", "0", "0", "0.2", "0.6"}, flush, 100, 0, 20},
        {"kind 4 full", {"4", "1", "2", "2", "3", "0", "0", "0.2", "0.6"}, flush, 100, 0, 60},
        {"kind 5", {"5", "1", "2", "2", "0", "1.25", "1.4", "0.3"}, woodBeast, 125, 140, 0},
        {"kind 5 hand for hero", {"5", "1", "2", "2", "0", "1.25", "1.4", "0.3"}, woodBeastWarrior, 125, 140, 30},
        {"kind 5 other attribute", {"5", "1", "3", "2", "0", "1.25", "1.4", "0.3"}, woodBeast, 125, 0, 0},
        {"unknown kind", {"9", "0", "0", "0", "0", "0", "0", "1.5", "1.5"}, any, 100, 0, 0},
        {"negative kind reads 0", {"-2", "0", "0", "0", "0", "0", "0", "1.5", "1.2"}, any, 150, 120, 0},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Skill* talent = attackBuff(c.params);
        EXPECT_FLOAT_EQ(talent->getSkillAttackBuffToPlayer(c.context.bag()), c.toPlayer);
        EXPECT_FLOAT_EQ(talent->getSkillAttackBuffToDevilCard(c.context.bag()), c.toDevilCard);
        EXPECT_FLOAT_EQ(talent->getSkillAttackBuffWithPokerHand(c.context.bag()), c.withHand);
    }
}

TEST_F(TalentSkillTest, TeamSetNeedsEveryNamedDevilEquipped)
{
    // Kind 3 has its own layout: the factor comes second and the devil ids follow. The zeros name
    // no devil and so demand none.
    Skill* talent = attackBuff({"3", "1.8", "12", "15", "0", "0", "0"});
    struct Case { std::vector<int> equipped; int card; float buff; };
    // Order and extra cards do not matter, but the asking card must belong to the set: card 20
    // gets 0 although 12 and 15 are both equipped.
    const Case cases[] = {
        {{12, 15}, 12, 180}, {{15, 12, 30}, 15, 180}, {{12}, 12, 0}, {{12, 15}, 20, 0}, {{}, 12, 0},
    };
    for (const Case& c : cases) {
        // The call must replace the former team, since {12} follows {15, 12, 30} and has to find
        // 15 gone.
        equipDevils(c.equipped);
        TalentContext context;
        context.devilID = static_cast<float>(c.card);
        EXPECT_FLOAT_EQ(talent->getSkillAttackBuffToDevilCard(context.bag()), c.buff) << c.card;
    }
}

TEST_F(TalentSkillTest, DefenceBuffByDevilAttribute)
{
    struct Case { const char* attributeParam; int devilAttribute; float ignored, reduced; };
    // Attribute 0 covers any devil, while 3 covers only devils of attribute 3; otherwise both
    // values stay 0. Fractions become percents, 0.2 giving 20.
    const Case cases[] = {{"0", 1, 20, 15}, {"0", 4, 20, 15}, {"3", 3, 20, 15}, {"3", 2, 0, 0}};
    for (const Case& c : cases) {
        Skill* talent = defenceBuff({"0", c.attributeParam, "0.2", "0.15"});
        ParamObject* bag = talent->getSkillDefenceBuff(c.devilAttribute);
        EXPECT_FLOAT_EQ(bag->_values[1], c.ignored) << c.attributeParam << " " << c.devilAttribute;
        EXPECT_FLOAT_EQ(bag->_values[2], c.reduced);
    }
}

// A talent's stat and attack buffs for one hero, card attribute and group.
struct StatCase {
    const char* name;
    Params params;
    int heroType, attribute, group;
    // Here 0 means no buff for the hero as well. Recovery comes before attack, unlike in the
    // parameter lists, so take care when adding a row.
    float heroHP, heroREC, cardHP, cardREC, heroATK, cardATK;
};

// HP is read from slot 1 and recovery from slot 3 of the stat bags, while attack is asked through
// a context bag. The hero's stat question passes only the hero type, so it cannot depend on a
// card.
void expectStatBuffs(Skill* talent, const StatCase& c)
{
    SCOPED_TRACE(c.name);
    ParamObject* hero = talent->getSkillStatBuffToPlayer(c.heroType);
    ParamObject* card = talent->getSkillStatBuffToDevilCard(c.heroType, c.attribute, c.group);
    EXPECT_FLOAT_EQ(hero->_values[1], c.heroHP);
    EXPECT_FLOAT_EQ(hero->_values[3], c.heroREC);
    EXPECT_FLOAT_EQ(card->_values[1], c.cardHP);
    EXPECT_FLOAT_EQ(card->_values[3], c.cardREC);
    TalentContext context;
    context.heroType = static_cast<float>(c.heroType);
    context.attribute = static_cast<float>(c.attribute);
    context.devilGroup = static_cast<float>(c.group);
    EXPECT_FLOAT_EQ(talent->getSkillAttackBuffToPlayer(context.bag()), c.heroATK);
    EXPECT_FLOAT_EQ(talent->getSkillAttackBuffToDevilCard(context.bag()), c.cardATK);
}

// Parameters: kind, attribute, ignored, reduced, required, hp, attack, recovery.
TEST_F(TalentSkillTest, DefenceBuffStatsAndAttackByKindRequirement)
{
    // The kind decides what the required value is compared with: the hero type for 0, the card's
    // attribute for 1, its group for 2. Kinds 1 and 2 leave the hero without a buff. With kind 1
    // and a required 4, a card of attribute 4 gets 120, 110 and 130. A factor of 1 or less counts
    // as no buff, so 0.9 gives 0, not 90.
    const StatCase cases[] = {
        {"kind 0 any hero", {"0", "0", "0", "0", "0", "1.2", "1.3", "1.1"}, 2, 1, 1, 120, 110, 120, 110, 130, 130},
        {"kind 0 other hero", {"0", "0", "0", "0", "3", "1.2", "1.3", "1.1"}, 2, 1, 1, 0, 0, 0, 0, 0, 0},
        {"kind 1 by attribute", {"1", "0", "0", "0", "4", "1.2", "1.3", "1.1"}, 2, 4, 1, 0, 0, 120, 110, 0, 130},
        {"kind 1 other attribute", {"1", "0", "0", "0", "4", "1.2", "1.3", "1.1"}, 2, 3, 1, 0, 0, 0, 0, 0, 0},
        {"kind 2 by group", {"2", "0", "0", "0", "5", "1.2", "1.3", "1.1"}, 2, 1, 5, 0, 0, 120, 110, 0, 130},
        {"factors of 1 or less", {"0", "0", "0", "0", "0", "1", "1", "0.9"}, 2, 1, 1, 0, 0, 0, 0, 0, 0},
        {"unknown kind", {"7", "0", "0", "0", "0", "1.2", "1.3", "1.1"}, 2, 1, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const StatCase& c : cases) expectStatBuffs(defenceBuff(c.params), c);
}

// Parameters: kind, hero, attribute, group, hero hp/atk/rec 4..6, card hp/atk/rec 7..9.
TEST_F(TalentSkillTest, StatBuffByKind)
{
    const Params factors = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6"};
    // Appends the six factors at indexes 4 to 9. They all differ, so a mixed-up index shows in the
    // result.
    auto with = [&](std::initializer_list<const char*> head) {
        Params p(head.begin(), head.end());
        p.insert(p.end(), factors.begin(), factors.end());
        return p;
    };
    // Kind 0 tests the hero for his factors and the attribute for the card's, independently. Kind
    // 1 serves only the card, which takes the hero's factors when the hero parameter is 0: 110,
    // 130 and 120. Under kind 2 the hero's HP and recovery apply even to another hero, but his
    // attack and the card's buffs need the match.
    const StatCase cases[] = {
        {"kind 0 any", with({"0", "0", "0", "0"}), 1, 2, 3, 110, 130, 140, 160, 120, 150},
        {"kind 0 other hero", with({"0", "2", "0", "0"}), 1, 2, 3, 0, 0, 140, 160, 0, 150},
        {"kind 0 other attribute", with({"0", "0", "4", "0"}), 1, 2, 3, 110, 130, 0, 0, 120, 0},
        {"kind 1 same hero", with({"1", "1", "0", "0"}), 1, 2, 3, 0, 0, 140, 160, 0, 150},
        {"kind 1 hero 0 gives hero pair", with({"1", "0", "0", "0"}), 1, 2, 3, 0, 0, 110, 130, 0, 120},
        {"kind 2 matching hero", with({"2", "1", "0", "3"}), 1, 2, 3, 110, 130, 140, 160, 120, 150},
        {"kind 2 other hero", with({"2", "2", "0", "0"}), 1, 2, 3, 110, 130, 0, 0, 0, 0},
        {"unknown kind", with({"6", "0", "0", "0"}), 1, 2, 3, 0, 0, 0, 0, 0, 0},
        {"factors of 1", {"0", "0", "0", "0", "1", "1", "1", "1", "1", "1"}, 1, 2, 3, 0, 0, 0, 0, 0, 0},
    };
    for (const StatCase& c : cases) expectStatBuffs(statBuff(c.params), c);
}

TEST_F(TalentSkillTest, SpecialBuffAnswersOnlyItsOwnKind)
{
    // A talent asked about another kind answers an empty bag, and so do the unknown kinds 9 and -1
    // even when asked about themselves. Units differ by kind: kind 3 turns 0.15 into 15, kind 4
    // turns its chance into 30 but leaves 0.5 as it is, and kind 6 keeps 0.25. Kind 2 also raises
    // flag 0.
    struct Case { Params params; int asked; float v1, v2, v3, v4; bool flag0; };
    const Case cases[] = {
        {{"0", "2"}, 0, 2, 0, 0, 0, false},
        {{"0", "2"}, 4, 0, 0, 0, 0, false},  // no critical from a hand-card talent
        {{"1", "30"}, 1, 30, 0, 0, 0, false},
        {{"2", "3"}, 2, 3, 0, 0, 0, true},
        {{"3", "0.15"}, 3, 15, 0, 0, 0, false},
        {{"4", "0.3", "0.5"}, 4, 30, 0.5f, 0, 0, false},
        {{"5", "10", "5", "0.2", "0.4"}, 5, 10, 5, 0.2f, 0.4f, false},
        {{"6", "0.25"}, 6, 0.25f, 0, 0, 0, false},
        {{"9", "7"}, 9, 0, 0, 0, 0, false},
        {{"-1", "7"}, -1, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params[0] + " asked " + std::to_string(c.asked));
        ParamObject* bag = specialBuff(c.params)->getSkillSpecialBuff(c.asked);
        EXPECT_FLOAT_EQ(bag->_values[1], c.v1);
        EXPECT_FLOAT_EQ(bag->_values[2], c.v2);
        EXPECT_FLOAT_EQ(bag->_values[3], c.v3);
        EXPECT_FLOAT_EQ(bag->_values[4], c.v4);
        EXPECT_EQ(bag->_flags[0], c.flag0);
    }
}

}  // namespace
