/*
 * Tests the hero's side: damage taken, talent bonuses, attack animations, card slots and the
 * active skill's cooldown. Talents sit on cards in slot 0 for the leader and slot 5 for the
 * partner, and the hero's methods combine the two. Tests that run through several talent pairs
 * create a new hero for each, so cards do not carry over. The last test uses the singleton's hero
 * without the fixture and checks that a full setup removes old buffs.
 */
#include "CombatantFixture.h"

#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Deck/CardObject.h"
#include "base/Log.h"

namespace {

using PlayerMainTest = CombatantFixture;

TEST_F(PlayerMainTest, DamageWithElementAndDefenceWithoutTalents)
{
    struct Case { int hit; AttributeType attacker; AttributeType defender; int def; int expected; };
    // The hit is scaled by the element before the defence is taken off: 100 × 2 − 50 = 150, while
    // 100 × 0.5 − 60 = −10 is raised to 1. A hit of 0 or less gives 0, not that minimum of 1.
    const Case cases[] = {
        {100, AttributeType_Thunder, AttributeType_Water, 50, 150},
        {100, AttributeType_Water, AttributeType_Thunder, 60, 1},  // negative becomes 1
        {50, AttributeType_Fire, AttributeType_Fire, 50, 0},        // exactly 0 stays 0
        {0, AttributeType_Thunder, AttributeType_Water, 0, 0},
        {-5, AttributeType_Thunder, AttributeType_Water, 0, 0},
        {33, AttributeType_Water, AttributeType_Thunder, 0, 17},    // 16.5 rounds away from zero
    };
    hero->setMaxHP(10);
    for (const Case& c : cases)
        EXPECT_EQ(hero->getPlayerDmg(c.hit, c.attacker, c.defender, c.def), c.expected) << c.hit << " " << c.def;
    // At 0 HP the hero takes no more damage, even from a hit with the element advantage and no
    // defence against it.
    hero->subtractHP(10);
    EXPECT_EQ(hero->getPlayerDmg(100, AttributeType_Thunder, AttributeType_Water, 0), 0);
}

TEST_F(PlayerMainTest, TalentsIgnoreDefenceAndAddElementBonusOnlyWithAdvantage)
{
    // The argument is the talent's group. Group 4 gives the element bonus, while the talent of
    // group 1 further down does not.
    FakeTalent* leader = FakeTalent::create(4);
    FakeTalent* partner = FakeTalent::create(4);
    // The two shares multiply: 0.5 × 0.8 leaves 40 % of the defence, where adding them would leave
    // 30 %.
    leader->ignoreDEF = 50;
    partner->ignoreDEF = 20;
    // The element bonuses are added to the advantage factor: 2 + 0.5 + 0.25 = 2.75.
    leader->attributeBonus = 0.5f;
    partner->attributeBonus = 0.25f;
    equip(0, leader);
    equip(5, partner);
    hero->setMaxHP(10);
    // 40 % of a defence of 100 is left; 100 × 2.75 − 40.
    EXPECT_EQ(hero->getPlayerDmg(100, AttributeType_Thunder, AttributeType_Water, 100), 235);
    // At a disadvantage, or between equal elements, the plain factor comes back without the
    // talents' bonuses.
    EXPECT_FLOAT_EQ(hero->getAntiAttributeType(AttributeType_Water, AttributeType_Thunder), 0.5f);
    EXPECT_FLOAT_EQ(hero->getAntiAttributeType(AttributeType_Fire, AttributeType_Fire), 1.0f);
    // A talent outside the special-buff group gives no element bonus.
    FakeTalent* plain = FakeTalent::create(1);
    plain->attributeBonus = 5;
    // The leader's 0.5 still counts, giving 2.5; had the new partner's bonus counted, the factor
    // would be 7.5.
    hero->partnerTalentCard->talentSkill = plain;
    EXPECT_FLOAT_EQ(hero->getAntiAttributeType(AttributeType_Thunder, AttributeType_Water), 2.5f);
}

TEST_F(PlayerMainTest, LeaderAndPartnerStatBuffsMultiply)
{
    struct Case { float leaderHP; float partnerHP; bool withLeader; bool withPartner; float percent; };
    // Both buffs together give 1.2 × 1.1 = 1.32, stored as a gain of 32 percent. A stat of 0 means
    // no buff, not a factor of 0, so 0 and 110 give 10.
    const Case cases[] = {
        {120, 110, true, true, 32}, {0, 110, true, true, 10}, {120, 0, true, false, 20},
        {0, 110, false, true, 10},  {0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        hero = PlayerMain::create();
        FakeTalent* leader = FakeTalent::create();
        FakeTalent* partner = FakeTalent::create();
        leader->statHP = c.leaderHP;
        partner->statHP = c.partnerHP;
        if (c.withLeader) equip(0, leader);
        if (c.withPartner) equip(5, partner);
        // This call works out the buff percentages from the equipped cards, so it has to follow
        // the equipping.
        hero->setTalentDevilCard();
        EXPECT_FLOAT_EQ(hero->buffBaseHPPercent, c.percent) << c.leaderHP << " " << c.partnerHP;
        // The talents here set only HP, so the recovery percentage must stay at 0.
        EXPECT_EQ(hero->buffBaseRECPercent, 0);
    }
}

TEST_F(PlayerMainTest, AttackBuffFactorsCombine)
{
    struct Case { float leader; float partner; float expected; };
    // 100 is neutral. 150 % of 120 % gives 180, and values of 0 or below are skipped instead of
    // cancelling or inverting the attack.
    const Case cases[] = {{0, 0, 100}, {150, 0, 150}, {0, 120, 120}, {150, 120, 180}, {-5, -5, 100}};
    for (const Case& c : cases) {
        hero = PlayerMain::create();
        FakeTalent* leader = FakeTalent::create();
        FakeTalent* partner = FakeTalent::create();
        leader->attackToPlayer = c.leader;
        partner->attackToPlayer = c.partner;
        equip(0, leader);
        equip(5, partner);
        EXPECT_FLOAT_EQ(hero->getPlayerAttackBuffFromTalentSkill(), c.expected) << c.leader << " " << c.partner;
    }
}

TEST_F(PlayerMainTest, HandAttackPercentGainsTalentBonus)
{
    // Only the leader is equipped; the missing partner adds nothing. Rounding instead of cutting
    // off would give 43.
    FakeTalent* leader = FakeTalent::create();
    leader->handBonus = 12.7f;
    equip(0, leader);
    EXPECT_EQ(hero->getPlayerPokerHandATKPercent(PokerHand_Flush), 42);  // 30 + 12.7, truncated
}

TEST_F(PlayerMainTest, AttackAnimationNames)
{
    struct Case { int hits; int variant; const char* name; };
    // One or two hits use the first combo, three or four the second, five to seven the third, and
    // the variant picks the B form. Only the first combo has an A in its name for variant 0. More
    // hits or another variant give null.
    const Case cases[] = {
        {1, 0, "HeroAttackCombo1A"}, {2, 1, "HeroAttackCombo1B"}, {3, 0, "HeroAttackCombo2"},
        {4, 1, "HeroAttackCombo2B"}, {5, 0, "HeroAttackCombo3"},  {7, 1, "HeroAttackCombo3B"},
        {8, 0, nullptr},             {3, 2, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = hero->getAttackAnimName(c.hits, c.variant);
        if (!c.name) EXPECT_EQ(name, nullptr) << c.hits;
        else EXPECT_STREQ(name, c.name) << c.hits;
    }
}

TEST_F(PlayerMainTest, HitFramesByHeroType)
{
    struct Case { int heroType; const char* name; int hit; int frame; };
    // Hits 5 and 7 of one animation share frame 32, and hits 3 and 4 of another share frame 30. An
    // unknown animation gives 0, but an unknown hero type gives −1, so the two can be told apart.
    const Case cases[] = {
        {2, "HeroAttackCombo3B", 5, 32}, {2, "HeroAttackCombo3B", 7, 32}, {1, "HeroAttackCombo2", 4, 30},
        {1, "HeroAttackCombo2", 3, 30},  {3, "HeroAttackCombo1B", 1, 14}, {4, "HeroAttackCombo2B", 0, 13},
        {4, "HeroAttackCombo3", 2, 21},  {1, "Unknown", 0, 0},            {5, "HeroAttackCombo1A", 0, -1},
    };
    for (const Case& c : cases) {
        HeroCard* card = HeroCard::heroCard(c.heroType, engine::Dictionary::create());
        // The card is built from an empty dictionary, so the type that selects the frames is
        // written directly.
        card->heroCardType = c.heroType;
        hero->setHeroCard(card);
        EXPECT_EQ(hero->getAttackAnimFrame(c.name, c.hit), c.frame) << c.heroType << " " << c.name << " " << c.hit;
    }
}

TEST_F(PlayerMainTest, SlotsAndHands)
{
    // Slots 0 and 2 hold cards without talents. A healing pair maps to the first and a flush to
    // the third, while the empty slot 4 has no attack skill.
    Item* leader = equip(0, nullptr);
    Item* third = equip(2, nullptr);
    EXPECT_EQ(hero->getItemFromPokerHand(PokerHand_HealingPair), leader);
    EXPECT_EQ(hero->getItemFromPokerHand(PokerHand_Flush), third);
    EXPECT_EQ(hero->getItemFromPokerHand(PokerHand_None), nullptr);
    EXPECT_EQ(hero->getDevilCardAttackSkill(4), nullptr);
    EXPECT_EQ(hero->getPlayerTalentSkill(), nullptr);
    EXPECT_EQ(hero->getAttackSkillArry()->count(), 0u);
}

TEST_F(PlayerMainTest, HeroWithoutActiveSkillIsLoggedNotFatal)
{
    engine::LogCapture log;
    EXPECT_EQ(hero->getHeroCardActiveSkill(), nullptr);
    // Without an active skill, counting down, setting a maximum of 3 and resetting must all leave
    // the cooldown at 0 rather than dereference null.
    hero->decredActiveSkillCD(1);
    hero->setActiveSkillMaxCD(3);
    hero->resetActiveSkillCD();
    EXPECT_EQ(hero->getActiveSkillCD(), 0);
    EXPECT_TRUE(log.containsSubstring("no active skill"));
}

}  // namespace

namespace {

TEST(PlayerMainSetUp, WithoutAnyTeamTheSideCarriesNoBuffs)
{
    GameManager* game = GameManager::sharedManager();
    PlayerMain* hero = game->getPlayer();
    // The buffs and the debuff are planted so that the setup has something to clear; zeros
    // afterwards would otherwise prove little.
    hero->addBuffBaseHPPercent(40);
    hero->addBuffBaseATKPercent(25);
    hero->addDebuff(DebuffType_NerfATK, 2, 10);
    hero->setupAllPlayerData();
    EXPECT_FLOAT_EQ(hero->buffBaseHPPercent, 0);
    EXPECT_EQ(hero->buffBaseATKPercent, 0);
    EXPECT_EQ(hero->getDebuffArray()->count(), 0u);
    EXPECT_EQ(hero->getCurHP(), hero->getMaxHP());
    EXPECT_FLOAT_EQ(hero->getPlayerAttackBuffFromTalentSkill(), 100);
    // A plain TEST runs no CombatantFixture teardown, so the pool of autoreleased objects is
    // emptied here.
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
