#include "TeamWorld.h"

#include "base/String.h"

namespace {

using DevilLoadingTest = TeamWorld;

// The battle screen's load order for one devil of the level.
void load(PlayerDevil* devil, int devilId, float hpAdjust, float atkAdjust)
{
    devil->resetPlayer();
    devil->setDevilParam(devilId, 7);
    devil->setDevilHP(hpAdjust);
    devil->setDevilATK(atkAdjust);
}

TEST_F(DevilLoadingTest, HPAndAttackGainTheCardNumberBonusAndTheLevelAdjustment)
{
    struct Case { int devilId; float adjust; int hp; int atk; };
    const Case cases[] = {
        // Imp: Fire curve HP 100, ATK 468; card 7 gives 10 %.
        {Imp, 0, 110, 515},
        {Imp, -20, 88, 412},
        {Imp, 5, 115, 541},   // 115.5 in exact numbers; the single-precision product stays below
        {Imp, 25, 138, 644},  // 643.5 in double is a hair below; narrowed to single it rounds up
        // Wolf: Wood curve HP 1500, ATK 3420; card K gives 22 %.
        {Wolf, 0, 1830, 4172},
        {Wolf, 5, 1921, 4381},
        {Wolf, 25, 2288, 5216},
    };
    for (const Case& c : cases) {
        devil->setMaxHP(5000);
        devil->subtractHP(4990);  // the previous devil left nearly dead
        load(devil.get(), c.devilId, c.adjust, c.adjust);
        EXPECT_EQ(devil->getMaxHP(), c.hp) << c.devilId << " " << c.adjust;
        EXPECT_EQ(devil->getCurHP(), c.hp) << "the HP bar starts full";
        EXPECT_EQ(devil->getBaseATK(), c.atk) << c.devilId << " " << c.adjust;
    }
}

TEST_F(DevilLoadingTest, DefenceFromLevelDataOrTheCurve)
{
    struct Case { int devilId; float value; int def; };
    const Case cases[] = {
        {Imp, 0, 50}, {Imp, -3, 50}, {Imp, 120.7f, 120}, {Wolf, 0, 80}, {Wolf, 1, 1},
    };
    for (const Case& c : cases) {
        load(devil.get(), c.devilId, 0, 0);
        devil->setDevilDEF(c.value);
        EXPECT_EQ(devil->getDEF(), c.def) << c.devilId << " " << c.value;
    }
}

TEST_F(DevilLoadingTest, ResetEndsEscapeAndRage)
{
    devil->setEscape(true);
    devil->setRage(true);
    devil->resetPlayer();
    EXPECT_FALSE(devil->isEscape());
    EXPECT_FALSE(devil->rage);
    devil->setEscape(true);
    devil->setDevilParam(Imp, 1);
    EXPECT_FALSE(devil->isEscape()) << "a newly loaded devil has not fled";
}

TEST_F(DevilLoadingTest, AlbumGapsKeepThePreviousDevilsCooldownAndName)
{
    struct Step { int devilId; int attackCD; const char* name; };
    const Step steps[] = {
        {Imp, 3, "Imp"},
        {Wolf, 3, "Wolf"},        // "devilAttackCD" 0
        {Knight, 3, "Knight"},    // "devilAttackCD" -2
        {Cub, 3, "Cub"},          // no "devilAttackCD"
        {Salamander, 4, "Cub"},   // no "devilDisplayName"
    };
    devil->setAttackCD(6);
    for (const Step& step : steps) {
        devil->resetPlayer();
        devil->setDevilParam(step.devilId, 1);
        EXPECT_EQ(devil->getAttackCD(), step.attackCD) << step.devilId;
        ASSERT_NE(devil->getDisplayName(), nullptr);
        EXPECT_STREQ(devil->getDisplayName()->getCString(), step.name) << step.devilId;
    }
}

}  // namespace
