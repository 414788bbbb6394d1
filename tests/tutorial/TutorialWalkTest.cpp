// A new player's first hour against the real server from an empty database:
// registered, led through the story, the battles and the hub lessons to the
// end of the tutorial, and a walk stopped in the first battle resumes after a
// restart at the server's checkpoint. Each step, chapter and checkpoint is
// printed as it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "TutorialWalk.h"
#include "Tutorial/TutorialManager.h"

TEST_F(TutorialWalk, ANewPlayerIsLedThroughTheStoryAndWinsTheFirstBattle)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startAsNewPlayer("勇者", HeroCardType_LegendWizard));
    ASSERT_TRUE(walkUntil(TutorialState_GameMenu1Prepare));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walk: through the first battle in %.1f s wall time, %lld frames\n", seconds, walkedFrames);
    EXPECT_TRUE(game()->_gameResult == GameResult_PlayerWin || game()->_gameResult == GameResult_PlayerWinWithTreasure);
    for (int i = 0; i < 120 && storedCheckpoint() != TutorialState_GameMenu1Prepare; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), TutorialState_GameMenu1Prepare);
}

TEST_F(TutorialWalk, AWalkStoppedInTheFirstBattleResumesThereAfterARestart)
{
    ASSERT_TRUE(startAsNewPlayer("旅人", HeroCardType_RoyalWarrior));
    ASSERT_TRUE(walkUntil(TutorialState_Battle1Welcome));
    newRun();
    ASSERT_TRUE(startAsReturningPlayer());
    EXPECT_EQ(game()->getTutorialStartState(), TutorialState_Battle1Prepare);
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_Battle1Prepare);
    // The login asks for the battle again, and its answer opens it.
    ASSERT_TRUE(walkUntil(TutorialState_Battle1DragCard1));
    EXPECT_EQ(game()->_curGameState, GameState_InGame);
    EXPECT_EQ(server->count("SELECT COUNT(*) FROM players WHERE tutorial_state = 3"), 1);
}

// The whole tutorial: four battles, four hub lessons and the gem draw.
TEST_F(TutorialWalk, ANewPlayerIsLedToTheEndOfTheTutorial)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startAsNewPlayer("勇者", HeroCardType_LegendWizard));
    ASSERT_TRUE(walkUntil());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walk: the whole tutorial in %.1f s wall time, %lld frames\n", seconds, walkedFrames);
    for (int i = 0; i < 300 && game()->getTutorialStartState() != TutorialManager::FinishedState; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), -1) << "the server holds the finished tutorial";

    // A restart goes from the title through the login to the hub, with no tutorial.
    newRun();
    ASSERT_TRUE(startAsReturningPlayer());
    for (int i = 0; i < 120 && !hub(); ++i) frame();
    EXPECT_NE(hub(), nullptr);
    EXPECT_EQ(tutorial()->getNextState(), 0);
}

// A walk stopped in the middle of a battle or a hub lesson: the app closes,
// and the next run resumes from the server's checkpoint to the end.
class TutorialWalkResumed : public TutorialWalk, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialWalkResumed, AWalkStoppedMidwayReachesTheEndAfterARestart)
{
    ASSERT_TRUE(startAsNewPlayer("旅人", HeroCardType_LegendWizard));
    ASSERT_TRUE(walkUntil(GetParam()));
    const long long checkpoint = storedCheckpoint();
    newRun();
    ASSERT_TRUE(startAsReturningPlayer());
    EXPECT_EQ(game()->getTutorialStartState(), checkpoint);
    ASSERT_TRUE(walkUntil());
    for (int i = 0; i < 300 && game()->getTutorialStartState() != TutorialManager::FinishedState; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), -1) << "the server holds the finished tutorial";
}

INSTANTIATE_TEST_SUITE_P(Stops, TutorialWalkResumed,
                         ::testing::Values(TutorialState_GameMenu1NextLevel, TutorialState_Battle2NewEnemy,
                                           TutorialState_GameMenu2ShowCard2, TutorialState_Battle3MagicCircle1,
                                           TutorialState_GameMenu3HeroLevelUp, TutorialState_Battle4DragCard1,
                                           TutorialState_GameMenu4LuckyDraw2),
                         [](const auto& info) { return std::string(TutorialStateNames.at(info.param)); });
