#include <string>
#include <vector>

#include "Battle/HeroSkillStage.h"
#include "Battle/SkillManager.h"
#include "SkillFixture.h"
#include "base/Log.h"

namespace {

// A battle screen that records what the skills asked of it.
struct RecordingStage : HeroSkillStage {
    double rec = 0;
    std::vector<std::string> calls;
    double getHeroREC() override { return rec; }
    void addHealEffectToHero(int heal) override { calls.push_back("heal " + std::to_string(heal)); }
    void setSkillBingo() override { calls.push_back("bingo"); }
    void setSkillSuitTransformation() override { calls.push_back("suit"); }
    void setSkillNukeAttack(int damage) override { calls.push_back("nuke " + std::to_string(damage)); }
};

class HeroSkillTest : public SkillFixture {
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        HeroSkillStage::setCurrent(&stage);
    }
    void TearDown() override
    {
        HeroSkillStage::setCurrent(nullptr);
        SkillFixture::TearDown();
    }
    static Skill* heroSkill(int id, const std::vector<std::string>& params = {})
    {
        Skill* skill = SkillManager::getSkill(SkillType_HeroCardActiveSkill, id);
        if (skill && !params.empty()) skill->loadDataFromGeneralDict(skillDict("", params, "Magic", "4"));
        return skill;
    }
    RecordingStage stage;
};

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

TEST_F(HeroSkillTest, EachSkillActsOnTheBattleScreen)
{
    struct Case { const char* name; int id; std::vector<std::string> params; double rec; const char* call; };
    const Case cases[] = {
        {"holy light 250 x 30", 1, {"30"}, 250, "heal 75"},
        {"holy light 251 x 30", 1, {"30"}, 251, "heal 75"},
        {"holy light without data", 1, {}, 251, "heal 0"},
        {"bingo", 2, {}, 0, "bingo"},
        {"suit transformation", 3, {}, 0, "suit"},
        {"nuke attack", 8, {"120"}, 0, "nuke 120"},
        {"attack block", 9, {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.calls.clear();
        stage.rec = c.rec;
        Skill* skill = heroSkill(c.id, c.params);
        ASSERT_NE(skill, nullptr);
        EXPECT_TRUE(skill->runSkill());
        if (c.call) {
            EXPECT_EQ(stage.calls, std::vector<std::string>{c.call});
        } else {
            EXPECT_TRUE(stage.calls.empty());
        }
    }
}

TEST_F(HeroSkillTest, LoadedHeroSkillTakesItsCooldown)
{
    Skill* skill = heroSkill(1, {"30"});
    EXPECT_EQ(skill->getSkillMaxCD(), 4);
    EXPECT_EQ(skill->getSkillCD(), 4);
}

TEST_F(HeroSkillTest, OutsideABattleSkillsThatNeedTheScreenRefuse)
{
    HeroSkillStage::setCurrent(nullptr);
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
