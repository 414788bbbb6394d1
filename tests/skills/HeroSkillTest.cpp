/*
 * Runs hero skills by id inside a battle scene and checks what they do to hit points, cards and
 * the screen. Many effects play out over time, so tests start a skill with runSkill and then
 * advance the clock, checking just before and just after the moment something should change. That
 * makes the tests sensitive to animation lengths. The last test leaves the battle first, to see
 * which skills refuse to run without a screen.
 */
#include <string>
#include <vector>

#include "Battle/Effect.h"
#include "Battle/SkillManager.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "SkillFixture.h"

#include "Deck/CardSprite.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"

namespace {

class HeroSkillTest : public SkillFixture {
protected:
    // Gets the skill from the factory and, if parameters are given, loads them over it with a
    // cooldown of 4. Without parameters the skill stays as the factory made it, and an unknown id
    // returns null.
    static Skill* heroSkill(int id, const std::vector<std::string>& params = {})
    {
        Skill* skill = SkillManager::getSkill(SkillType_HeroCardActiveSkill, id);
        if (skill && !params.empty()) skill->loadDataFromGeneralDict(skillDict("", params, "Magic", "4"));
        return skill;
    }
    // The "+%d" label of the battle's heal effect, "" when there is none.
    std::string healLabel() const
    {
        Effect* heal = battle->getEffectByType(EffectType_Heal);
        return heal ? static_cast<engine::LabelBMFont*>(heal->getEffectNode(2))->getString() : "";
    }
};

// Several ids share one group: 4, 6 and 10 all build group 4, yet each skill keeps the id it was
// asked for. A group of 0 in the table means that no skill is expected.
TEST_F(HeroSkillTest, FactoryBuildsByIdAndKeepsTheId)
{
    struct Case { int id; int group; };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 4}, {10, 4}, {5, 5}, {7, 5}, {11, 5},
                          {12, 0}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        Skill* skill = heroSkill(c.id);
        if (c.group == 0) {
            EXPECT_EQ(skill, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(skill, nullptr) << c.id;
        EXPECT_EQ(skill->getSkillType(), SkillType_HeroCardActiveSkill);
        EXPECT_EQ(skill->getSkillGroup(), c.group);
        EXPECT_EQ(skill->getSkillID(), c.id);
    }
}

// The parameter is a whole percent of the hero's recovery: 251 x 30 / 100 = 75.3, cut to 75.
// Starting from 500 of 800 HP leaves room, so the maximum never clips the heal. A skill without
// data still succeeds and shows "+0".
TEST_F(HeroSkillTest, HolyLightHealsTheHeroByAPercentOfItsRecovery)
{
    struct Case { const char* name; std::vector<std::string> params; int rec; int heal; };
    const Case cases[] = {
        {"250 x 30", {"30"}, 250, 75},
        {"251 x 30 truncates", {"30"}, 251, 75},
        {"without data", {}, 251, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setBaseREC(c.rec);
        hero->setCurHP(500);
        EXPECT_TRUE(heroSkill(1, c.params)->runSkill());
        EXPECT_EQ(healLabel(), "+" + std::to_string(c.heal));
        advanceFrames(2);  // the heal's hit points come a frame or two after its effect
        EXPECT_EQ(hero->getCurHP(), 500 + c.heal);
        EXPECT_EQ(heroHPLabel(), std::to_string(500 + c.heal) + "/800");
        // Also clears the stage for the next row, whose label is read right after its skill
        // starts.
        advance(1.5f);
        EXPECT_EQ(healLabel(), "");  // the label has floated off and gone
    }
}

// The parameter is plain damage. The hit lands between 0.7 and 0.9 seconds, and the skill counts
// as in progress until the dimming is gone, while effects may run on after that. The second half
// makes the devil the active side, so the same kind of skill now costs the hero 30.
TEST_F(HeroSkillTest, NukeAttackFliesFromTheActiveSideAndHitsItsOpponent)
{
    EXPECT_TRUE(heroSkill(8, {"120"})->runSkill());
    EXPECT_TRUE(battle->isSkillInProgress());
    EXPECT_FALSE(battle->isAllAnimationEnd());
    advance(0.7f);
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP);
    advance(0.2f);
    EXPECT_EQ(devil->getCurHP(), kDevilMaxHP - 120);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP);
    EXPECT_TRUE(battle->isSkillInProgress()) << "the dimming fades first";
    advance(0.5f);
    EXPECT_FALSE(battle->isSkillInProgress());
    advance(1.5f);  // the fireball's and the hit's effects end
    EXPECT_TRUE(battle->isAllAnimationEnd());

    GameManager::sharedManager()->setDevilActive();
    EXPECT_TRUE(heroSkill(4, {"30"})->runSkill());
    advance(1.0f);
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP - 30);
}

// The card has to be on the board at position (1, 1) and have a sprite in the scene, since the
// change is tied to its turning. It becomes a joker between 1.2 and 1.4 seconds, losing number and
// suit, and the skill ends later still.
TEST_F(HeroSkillTest, BingoSpinsTheMiddleCardIntoAJoker)
{
    CardObject* middle = CardObject::normalCard(CardNum_7, CardSuit_Spade);
    middle->cardBoardPos = engine::Vec2(1, 1);
    DeckManager::sharedManager()->transferCard(middle, CardBelongTo_Board);
    middle->initSprite();
    battle->getBotLayer()->addChild(middle->getSprite());  // the card turns on the screen
    EXPECT_TRUE(heroSkill(2)->runSkill());
    advance(1.2f);
    EXPECT_FALSE(middle->isJokerCard());
    advance(0.2f);
    EXPECT_TRUE(middle->isJokerCard());
    EXPECT_EQ(middle->cardNum, CardNum_None);
    EXPECT_EQ(middle->cardSuit, CardSuit_None);
    EXPECT_TRUE(battle->isSkillInProgress());
    advance(0.5f);
    EXPECT_FALSE(battle->isSkillInProgress());
}

TEST_F(HeroSkillTest, SuitTransformationAndAttackBlockReportSuccessAndChangeNothing)
{
    for (int id : {3, 5}) {
        EXPECT_TRUE(heroSkill(id)->runSkill()) << id;
        EXPECT_TRUE(battle->isAllAnimationEnd()) << id;
        EXPECT_EQ(hero->getCurHP(), kHeroMaxHP);
        EXPECT_EQ(devil->getCurHP(), kDevilMaxHP);
    }
}

// The loaded cooldown sets both the maximum and the current counter, so a hero skill starts with
// its full wait ahead.
TEST_F(HeroSkillTest, LoadedHeroSkillTakesItsCooldown)
{
    Skill* skill = heroSkill(1, {"30"});
    EXPECT_EQ(skill->getSkillMaxCD(), 4);
    EXPECT_EQ(skill->getSkillCD(), 4);
}

// Skills 1, 2 and 4 return false and log the reason, while 3 and 5 do not depend on the screen and
// still report success. A null log in the table means that no message is checked.
TEST_F(HeroSkillTest, OutsideABattleSkillsThatNeedTheScreenRefuse)
{
    leaveBattle();
    struct Case { int id; bool acts; const char* log; };
    const Case cases[] = {
        {1, false, "SkillHolyLight: no battle screen to act on"},
        {2, false, "SkillBingo: no battle screen to act on"},
        {4, false, "SkillNukeAttack: no battle screen to act on"},
        {3, true, "SkillSuitTransformation"},
        {5, true, nullptr},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(heroSkill(c.id)->runSkill(), c.acts) << c.id;
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.id;
        }
    }
}

}  // namespace
