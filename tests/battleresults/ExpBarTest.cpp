// The EXP bar of the result screen: the player EXP curve, the segments it
// cuts a battle's EXP into, and how they play on the test clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResultWorld.h"
#include "effects/ProgressTimer.h"
#include "sprites/Sprite.h"

namespace {

// Checks the arithmetic and the playback of the result screen's EXP bar against a curve small
// enough to work out by hand. exampleCurve() puts the curve's parameters into the game's data;
// segmentsFor() then builds an end screen from a before and an after state and copies its segments
// out as plain numbers. The curve has to be in place before the screen computes its segments, so
// each test takes it first. The last test plays a whole won battle and reads the bar and its
// labels at chosen moments.
class ExpBarTest : public ResultWorld {
protected:
    // The curve of the worked examples: "minEXP" 100, "maxEXP" 100000, "playerMaxRank" 100.
    ScopedEntries exampleCurve(const char* maxRank = "100")
    {
        // The caller keeps the returned object in a named local: as an unnamed temporary it would
        // be destroyed at the end of its statement, before the curve is used. A maxRank of "1"
        // flattens the curve to 100.
        return ScopedEntries(game()->getPlayerBasicDataDict(),
                             {{"minEXP", "100"}, {"maxEXP", "100000"}, {"playerMaxRank", maxRank}});
    }
    // The field order matters, since segmentsFor() fills the struct by position. A percentage is
    // the place inside one level's span, not a share of the total EXP.
    struct Segment {
        int startLevel, endLevel, startExp, endExp;
        double startPct, endPct;
    };
    // The segments of a screen built for the profile's before and after values.
    std::vector<Segment> segmentsFor(int levelBefore, int expBefore, int levelAfter, int expAfter, bool* levelled = nullptr)
    {
        // The before values go straight into the fields and the after values through the setters,
        // in this order, because the screen needs both states: its first segment starts from the
        // old level and EXP.
        PlayerData* profile = game()->getPlayerData();
        profile->playerLevel = levelBefore;
        profile->playerExp = expBefore;
        profile->setPlayerLevel(levelAfter);
        profile->setPlayerExp(expAfter);
        // The reference keeps the screen alive until its array has been copied.
        engine::RefPtr<GameEndLayer> screen = GameEndLayer::create();
        screen->createLevelUpAnimationArray();
        if (levelled) *levelled = screen->levelledUp;
        std::vector<Segment> segments;
        for (engine::Ref* object : *screen->levelUpAnimArray) {
            auto* d = static_cast<engine::Dictionary*>(object);
            // The screen stores its numbers as text, so each one is parsed back here.
            auto i = [d](const char* key) { return std::atoi(d->valueForKey(key)->getCString()); };
            auto f = [d](const char* key) { return std::atof(d->valueForKey(key)->getCString()); };
            segments.push_back({i("startLevelStr"), i("endLevelStr"), i("startExpStr"), i("endExpStr"),
                                f("startPercentageStr"), f("endPercentageStr")});
        }
        return segments;
    }
};

TEST_F(ExpBarTest, TheCurveGivesTheWorkedValues)
{
    auto curve = exampleCurve();
    // expCurve(n) closes the span of level n + 1 and opens the next one: level 1 runs from 0 to
    // 100, level 2 from 100 to 144, level 3 from 144 to 197.
    EXPECT_EQ(GameEndLayer::expCurve(0), 100);
    EXPECT_EQ(GameEndLayer::expCurve(1), 144);
    EXPECT_EQ(GameEndLayer::expCurve(2), 197);
    EXPECT_EQ(GameEndLayer::expCurve(3), 262);
    // Index 99 stands for the last of the 100 ranks and reaches "maxEXP" exactly.
    EXPECT_EQ(GameEndLayer::expCurve(99), 100000);
}

TEST_F(ExpBarTest, AGainOfTwoLevelsMakesThreeSegments)
{
    auto curve = exampleCurve();
    bool levelled = false;
    const std::vector<Segment> segments = segmentsFor(2, 120, 4, 210, &levelled);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].startLevel, 2);
    EXPECT_EQ(segments[0].endLevel, 3);
    EXPECT_EQ(segments[0].startExp, 120);
    EXPECT_EQ(segments[0].endExp, 144);
    // Level 2 spans 100 to 144, so 120 EXP lies (120 - 100) / (144 - 100) = 20 / 44 of the way in.
    EXPECT_NEAR(segments[0].startPct, 45.4545, 1e-4);
    EXPECT_DOUBLE_EQ(segments[0].endPct, 100);
    EXPECT_EQ(segments[1].startLevel, 3);
    EXPECT_EQ(segments[1].endLevel, 4);
    EXPECT_EQ(segments[1].startExp, 120) << "every segment starts from the EXP before the battle";
    EXPECT_EQ(segments[1].endExp, 197);
    EXPECT_DOUBLE_EQ(segments[1].startPct, 0);
    EXPECT_DOUBLE_EQ(segments[1].endPct, 100);
    EXPECT_EQ(segments[2].startLevel, 4);
    EXPECT_EQ(segments[2].endLevel, 4);
    EXPECT_EQ(segments[2].endExp, 210);
    // Level 4 spans 197 to 262: (210 - 197) / 65 = 20 %.
    EXPECT_NEAR(segments[2].endPct, 20, 1e-4);
    EXPECT_TRUE(levelled);
}

TEST_F(ExpBarTest, EdgesOfTheSegments)
{
    auto curve = exampleCurve();
    struct Case {
        const char* what;
        int levelBefore, expBefore, levelAfter, expAfter;
        std::vector<std::pair<double, double>> percents;  // start, end of each segment
    };
    // Level 1 spans 100 EXP from 0, so 40 and 70 are also its percentages. Level 3 spans 144 to
    // 197, which puts 150 at 6 / 53. Reaching 197 exactly fills level 3 and adds an empty segment
    // for level 4, since a boundary belongs to the level it opens.
    const Case cases[] = {
        {"a level-1 player starts from 0", 1, 40, 1, 70, {{40.0, 70.0}}},
        {"no EXP gained", 3, 150, 3, 150, {{6.0 / 53 * 100, 6.0 / 53 * 100}}},
        {"a gain ending on the level boundary", 3, 150, 4, 197, {{6.0 / 53 * 100, 100}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<Segment> segments = segmentsFor(c.levelBefore, c.expBefore, c.levelAfter, c.expAfter);
        // Asserted before the loop, which indexes percents by the segment's number.
        ASSERT_EQ(segments.size(), c.percents.size()) << c.what;
        for (size_t i = 0; i < segments.size(); ++i) {
            EXPECT_NEAR(segments[i].startPct, c.percents[i].first, 1e-4) << c.what << " segment " << i;
            EXPECT_NEAR(segments[i].endPct, c.percents[i].second, 1e-4) << c.what << " segment " << i;
        }
    }
}

TEST_F(ExpBarTest, AZeroLevelSpanCountsAsAFullBarAndNoSegmentGoesPastTheLevelAfterTheBattle)
{
    auto curve = exampleCurve("1");  // every E value is 100: each span past level 1 is zero
    bool levelled = false;
    const std::vector<Segment> segments = segmentsFor(3, 150, 5, 900, &levelled);
    ASSERT_EQ(segments.size(), 3u);
    // A span of 100 - 100 = 0 leaves no ratio to take, so start and end are both 100. Levels 3, 4
    // and 5 still give one segment each.
    for (const Segment& s : segments) {
        EXPECT_DOUBLE_EQ(s.startPct, 100);
        EXPECT_DOUBLE_EQ(s.endPct, 100);
    }
    EXPECT_EQ(segments.back().startLevel, 5);
    EXPECT_EQ(segments.back().endLevel, 5);
    EXPECT_EQ(segments.back().endExp, 900);
    EXPECT_TRUE(levelled);
}

TEST_F(ExpBarTest, TheSegmentsPlayHalfASecondPerFullBarAndPulseTheBadgePerLevel)
{
    auto curve = exampleCurve();
    Win win;
    win.levelBefore = 2;
    win.expBefore = 120;
    win.levelAfter = 4;
    win.expAfter = 210;
    winWith(win);
    GameEndLayer* end = endScreen();
    wait(2.05f);
    ASSERT_TRUE(end->resultBoardShown);
    wait(2.0f);  // the first segment starts 2 s after the board
    EXPECT_NEAR(end->expBar->getPercentage(), 45.4545, 0.5) << "the bar starts at the segment's start";
    EXPECT_EQ(text(end->heroLevelLabel.get()), "2");
    // At half a second per full bar the segments take about 0.27 s, 0.5 s and 0.1 s. This moment
    // falls in the second one, level 3 to 4, so the stamina gain shown is the one between those
    // two levels.
    wait(0.55f);
    EXPECT_EQ(effectsPlayed("SE_LevelUp.mp3"), 2) << "the second segment has begun";
    EXPECT_TRUE(end->levelUpSprite->isVisible());
    EXPECT_EQ(text(end->heroAddSTALabel.get()),
              std::to_string(game()->getPlayerSTAByCaculation(4) - game()->getPlayerSTAByCaculation(3)));
    wait(0.5f);
    // A segment leaves the array when it starts, so an empty array means that none is waiting, not
    // that the bar has stopped.
    EXPECT_EQ(end->levelUpAnimArray->count(), 0u) << "the last segment plays";
    wait(0.15f);
    EXPECT_NEAR(end->expBar->getPercentage(), 20, 0.01);
    EXPECT_EQ(text(end->heroLevelLabel.get()), "4");
    EXPECT_EQ(text(end->heroEXPLabel.get()), "210");
    EXPECT_EQ(text(end->heroAddSTALabel.get()), "0") << "the last segment stays in its level";
    EXPECT_EQ(effectsPlayed("SE_LevelUp.mp3"), 2);
}

}  // namespace
