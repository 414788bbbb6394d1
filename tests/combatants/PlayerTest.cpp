/*
 * Checks the rules that hero and devil share through Player: HP, attack, defence, recovery,
 * elements, debuffs and the attack percentages of poker hands. Most tests set base values and
 * buffs on the fixture's devil and read the computed stat back. The tables pin down how values are
 * rounded, capped and combined, which differs from stat to stat. Where a loop reuses one devil
 * with buffs, it resets the devil first, because buffs and debuffs pile up.
 */
#include "CombatantFixture.h"

#include "Battle/DebuffManager.h"
#include "base/Log.h"

namespace {

using PlayerTest = CombatantFixture;

TEST_F(PlayerTest, MaxHPScalesByPercentAndAddsFlatHP)
{
    struct Case { float percent; int flat; int expected; };
    // The scaled value is rounded up: 100.4 becomes 101 and 99.7 becomes 100. The flat part is
    // added after the percentage, so 10 % and 500 give 110 + 500 = 610, not 660.
    const Case cases[] = {
        {0, 0, 100}, {0.4f, 0, 101}, {10, 0, 110}, {-0.3f, 0, 100}, {10, 500, 610}, {-10, 0, 90},
    };
    for (const Case& c : cases) {
        devil->resetPlayer();
        devil->buffBaseHPPercent = c.percent;
        devil->addBuffHP(c.flat);
        EXPECT_EQ(devil->setMaxHP(100), c.expected) << c.percent << " " << c.flat;
        // Setting the maximum also fills the current HP up to it.
        EXPECT_EQ(devil->getCurHP(), c.expected);
    }
}

TEST_F(PlayerTest, HPChangesClampAndIgnoreTheSign)
{
    // The operation is a pointer to a Player method, so one table covers three methods. Note that
    // setHP takes a change, not a target: 30 with −50 is held at 0, and 90 with 50 at 100.
    struct Case { int start; int (Player::*op)(int); int amount; int expected; };
    const Case cases[] = {
        {30, &Player::setHP, -50, 0},        {90, &Player::setHP, 50, 100},
        {50, &Player::subtractHP, -20, 30},  {50, &Player::subtractHP, 20, 30},
        {50, &Player::addHP, -20, 70},       {95, &Player::addHP, 20, 100},
    };
    // The maximum is set once before the loop, because setting it would also overwrite the current
    // HP of a case.
    devil->setMaxHP(100);
    for (const Case& c : cases) {
        devil->setCurHP(c.start);
        EXPECT_EQ(((*devil).*c.op)(c.amount), c.expected) << c.start << " " << c.amount;
        EXPECT_EQ(devil->getCurHP(), c.expected);
    }
}

TEST_F(PlayerTest, DeadWithDamageIncludesExactlyTheRemainingHP)
{
    devil->setMaxHP(40);
    // Damage equal to the remaining 40 HP kills; 39 leaves 1 HP.
    EXPECT_TRUE(devil->isPlayerDeadWithDmg(40));
    EXPECT_FALSE(devil->isPlayerDeadWithDmg(39));
}

TEST_F(PlayerTest, AttackLosesUnexpiredNerfsAndNeverGoesNegative)
{
    struct Case { int buffPercent; int nerfValue; int nerfTurns; int expected; };
    // Buff and nerf are both shares of the base: 200 + 100 − 60 = 240, where applying them in turn
    // would give 210. A nerf with 0 turns left has no effect, and one above 100 % stops at 0.
    const Case cases[] = {
        {0, 0, 0, 200}, {0, 30, 1, 140}, {0, 30, 0, 200}, {0, 100, 3, 0}, {0, 150, 3, 0}, {50, 30, 2, 240},
    };
    for (const Case& c : cases) {
        devil->resetPlayer();
        devil->setBaseATK(200);
        devil->addBuffBaseATKPercent(c.buffPercent);
        // A value of 0 marks a row without a nerf, so no debuff is added.
        if (c.nerfValue) {
            ASSERT_TRUE(devil->addDebuff(DebuffType_NerfATK, c.nerfTurns, c.nerfValue));
        }
        EXPECT_EQ(devil->getBaseATK(), c.expected) << c.buffPercent << " " << c.nerfValue << " " << c.nerfTurns;
    }
}

TEST_F(PlayerTest, DefenceMultipliesNerfsTruncatingEachStep)
{
    // One nerf leaves 49.5, cut to 49, and the second turns that into 24.5, cut to 24. Adding the
    // two nerfs of 50 % would leave no defence at all.
    devil->setBaseDEF(99);
    devil->addDebuff(DebuffType_NerfDEF, 2, 50);
    EXPECT_EQ(devil->getDEF(), 49);
    // A second NerfDEF is refused; a hand-built one shows the step-wise truncation.
    EXPECT_FALSE(devil->addDebuff(DebuffType_NerfDEF, 2, 50));
    Debuff* second = DebuffManager::getDebuffWithType(DebuffType_NerfDEF);
    second->turns = 1;
    second->value = 50;
    // Adding straight to the array goes around the refusal in addDebuff. The turns were set to 1
    // because an expired debuff no longer counts.
    devil->getDebuffArray()->addObject(second);
    EXPECT_EQ(devil->getDEF(), 24);
    // A negative base gives a defence of 0, not a negative one.
    devil->setBaseDEF(-5);
    EXPECT_EQ(devil->getDEF(), 0);
}

TEST_F(PlayerTest, RecoveryScalesThenAddsTheFlatPart)
{
    // Only the base is scaled: 55 × 1.1 = 60.5. The flat 20 is added after the rounding and does
    // not grow with the percentage.
    hero->setBaseREC(55);
    hero->addBuffBaseRECPercent(10);
    hero->setBuffBaseREC(20);
    EXPECT_EQ(hero->getREC(), 81);  // 60.5 rounds to 61, plus 20
    hero->setBuffBaseREC(5);        // replaces, does not add
    EXPECT_EQ(hero->getREC(), 66);
}

TEST_F(PlayerTest, ElementWheelAndSuits)
{
    struct Case { AttributeType attacker; AttributeType defender; float factor; };
    // The wheel runs Thunder, Water, Fire, Wood and back to Thunder. Each element hits the next
    // with 2 and the previous with 0.5; equal or opposite elements, and None, give 1.
    const Case cases[] = {
        {AttributeType_Thunder, AttributeType_Water, 2.0f}, {AttributeType_Water, AttributeType_Fire, 2.0f},
        {AttributeType_Fire, AttributeType_Wood, 2.0f},     {AttributeType_Wood, AttributeType_Thunder, 2.0f},
        {AttributeType_Water, AttributeType_Thunder, 0.5f}, {AttributeType_Fire, AttributeType_Water, 0.5f},
        {AttributeType_Wood, AttributeType_Fire, 0.5f},     {AttributeType_Thunder, AttributeType_Wood, 0.5f},
        {AttributeType_Fire, AttributeType_Fire, 1.0f},     {AttributeType_None, AttributeType_Fire, 1.0f},
        {AttributeType_Thunder, AttributeType_Fire, 1.0f},
    };
    // The floats can be compared exactly because 0.5, 1 and 2 have exact binary forms.
    for (const Case& c : cases)
        EXPECT_EQ(Player::getAntiAttributeType(c.attacker, c.defender), c.factor) << c.attacker << "->" << c.defender;

    struct SuitCase { CardSuit suit; AttributeType element; };
    const SuitCase suits[] = {{CardSuit_Club, AttributeType_Wood}, {CardSuit_Diamond, AttributeType_Thunder},
                              {CardSuit_Heart, AttributeType_Fire}, {CardSuit_Spade, AttributeType_Water},
                              {CardSuit_None, AttributeType_None}};
    for (const SuitCase& s : suits) EXPECT_EQ(Player::getAttributeTypeFromSuit(s.suit), s.element);
}

TEST_F(PlayerTest, DebuffsMergeOnlyAsPoisonAndRefuseOtherRepeats)
{
    EXPECT_TRUE(devil->addDebuff(DebuffType_NerfATK, 1, 30));
    devil->updateDebuff();  // now at 0 turns, still listed
    // An expired debuff still holds its place in the list. It blocks a new one of the same type
    // although isDebuffExist already says no, so getDebuffByType is the way to find it.
    EXPECT_FALSE(devil->addDebuff(DebuffType_NerfATK, 3, 10));
    EXPECT_FALSE(devil->isDebuffExist(DebuffType_NerfATK));
    ASSERT_NE(devil->getDebuffByType(DebuffType_NerfATK), nullptr);

    EXPECT_TRUE(devil->addDebuff(DebuffType_Poison, 999, 40));
    // A second poison is merged into the first: the values add up to 65, and the 999 turns are not
    // shortened to 5.
    EXPECT_TRUE(devil->addDebuff(DebuffType_Poison, 5, 25));
    Debuff* poison = devil->getDebuffByType(DebuffType_Poison);
    EXPECT_EQ(poison->value, 65);
    EXPECT_EQ(poison->turns, 999);

    // AttackBlock and a number outside the known types are refused, which leaves just the nerf and
    // the poison in the list.
    EXPECT_FALSE(devil->addDebuff(DebuffType_AttackBlock, 3, 1));
    EXPECT_FALSE(devil->addDebuff(static_cast<DebuffType>(9), 3, 1));
    EXPECT_EQ(devil->getDebuffArray()->count(), 2u);
}

TEST_F(PlayerTest, DebuffsCountDownBelowZeroExceptLongOnes)
{
    devil->addDebuff(DebuffType_Freeze, 1, -1);
    devil->addDebuff(DebuffType_Poison, 999, 10);
    // The freeze goes from 1 to 0, then to −1, and stays there. A duration of 999 does not count
    // down at all.
    const int freezeTurns[] = {0, -1, -1};
    for (int expected : freezeTurns) {
        devil->updateDebuff();
        EXPECT_EQ(devil->getDebuffByType(DebuffType_Freeze)->turns, expected);
        EXPECT_EQ(devil->getDebuffByType(DebuffType_Poison)->turns, 999);
    }
    EXPECT_FALSE(devil->isFreeze());
}

TEST_F(PlayerTest, ResetClearsBuffsAndDebuffsButKeepsHP)
{
    // The HP is brought to 100 of 120, so the test can tell a kept value from one refilled to the
    // maximum or set to 0.
    devil->setMaxHP(120);
    devil->subtractHP(20);
    devil->setBaseATK(50);
    devil->addBuffBaseATKPercent(10);
    devil->setSpecialATK(77);
    devil->setAttributeType(AttributeType_Fire);
    devil->addDebuff(DebuffType_NerfDEF, 3, 20);
    devil->resetPlayer();
    EXPECT_EQ(devil->getCurHP(), 100);
    EXPECT_EQ(devil->getMaxHP(), 120);
    // The base attack is cleared along with its buff, while the element set above remains.
    EXPECT_EQ(devil->getBaseATK(), 0);
    EXPECT_EQ(devil->getSpecialATK(), 0);
    EXPECT_EQ(devil->getAttributeType(), AttributeType_Fire);
    EXPECT_EQ(devil->getDebuffArray()->count(), 0u);
}

TEST_F(PlayerTest, HandAttackPercentAddsTheTableAndExtras)
{
    // Both arrays are indexed by the PokerHand value and must have an entry for each hand up to
    // PokerHand_Count. The expected percentage is the plain sum, such as 20 + 3 for the third
    // hand.
    const int table[] = {0, 5, 20, 30, 50, 80};
    const int extra[] = {1, 2, 3, 4, 5, 6};
    devil->addPokerHandBuffATKPercent(extra);
    for (int hand = 0; hand < PokerHand_Count; ++hand)
        EXPECT_EQ(devil->getPlayerPokerHandATKPercent(static_cast<PokerHand>(hand)), table[hand] + extra[hand]);
    engine::LogCapture log;
    // A hand outside the table gives 0 and a log line instead of reading past the end.
    EXPECT_EQ(devil->getPlayerPokerHandATKPercent(static_cast<PokerHand>(7)), 0);
    EXPECT_TRUE(log.containsSubstring("no poker hand 7"));
}

}  // namespace
