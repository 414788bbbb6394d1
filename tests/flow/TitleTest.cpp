// The title screen: its labels and the one-shot tap that asks for updates.
#include "FlowWorld.h"

#include "OtherUI/MainMenuLayer.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"

using namespace engine;

// The id and version texts are checked through static functions that need no screen, then the
// title that FlowWorld puts on stage is checked for its bound members, labels and tap handling.
// The tap test depends on order: first tap, answers, then further taps. Its counts run over the
// whole test.
struct IdCase {
    int id;
    const char* text;
};

class TitleIdLabel : public ::testing::TestWithParam<IdCase> {};

TEST_P(TitleIdLabel, ShowsTheIdInGroupsOfThree)
{
    EXPECT_EQ(MainMenuLayer::playerIdText(GetParam().id), GetParam().text);
}

// Digits are grouped from the right after padding to nine: 7 becomes 000 000 007, while the tenth
// digit of 1234567890 widens the first group to 1234.
INSTANTIATE_TEST_SUITE_P(Ids, TitleIdLabel,
                         ::testing::Values(IdCase{0, "ID: 000 000 000"}, IdCase{123456789, "ID: 123 456 789"},
                                           IdCase{1234567890, "ID: 1234 567 890"}, IdCase{7, "ID: 000 000 007"}));

TEST(TitleVersionLabel, ReleaseBuildsCarryNoSuffix)
{
    EXPECT_EQ(MainMenuLayer::versionText("1.4.0", "57"), "Version 1.4.0 (57)");
}

TEST_F(FlowWorld, TheTitleBindsItsMembersAndFillsItsLabels)
{
    MainMenuLayer* title = flow()->_mainMenuLayer;
    ASSERT_NE(title, nullptr);
    // These stop the test on a missing member, before the labels are dereferenced.
    ASSERT_NE(title->getStartBtn(), nullptr);
    ASSERT_NE(title->getMainMenuBg(), nullptr);
    ASSERT_NE(title->getPlayerIDLabel(), nullptr);
    EXPECT_EQ(title->getPlayerIDLabel()->getString(), "ID: 000 000 000");
    // Without the host app both numbers read "0".
    EXPECT_EQ(title->getVersionLabel()->getString(), "Version 0 (0)");
    EXPECT_EQ(title->getTouchPriority(), 1);
    EXPECT_TRUE(title->isTouchEnabled());
}

TEST_F(FlowWorld, OnlyTheFirstTapOnTheTitleAsksForUpdates)
{
    MainMenuLayer* title = flow()->_mainMenuLayer;
    tapAt(Vec2(160, 300));
    EXPECT_TRUE(title->isTapped());
    EXPECT_STREQ(title->getAnimationName(), "End");
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 1);
    EXPECT_TRUE(log.contains("MainMenuLayer::loadGameMenuLayer()"));
    EXPECT_EQ(sent("system_checkUpdate"), 1);

    // Answering first means an outstanding request can't be what holds the later taps back; both
    // the screen and the start button must leave the counts at 1.
    answerAll();
    tapAt(Vec2(160, 300));
    tap(title->getStartBtn());
    EXPECT_EQ(sent("system_checkUpdate"), 1);
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 1);
}
