// A new player's first hour against the real server from an empty database:
// registered, led through the story into the first battle, and a walk
// stopped there resumes after a restart at the server's checkpoint. Each
// step, chapter and checkpoint is printed as it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "TutorialWalk.h"
#include "Tutorial/TutorialManager.h"

TEST_F(TutorialWalk, ANewPlayerIsLedThroughTheStoryIntoTheFirstBattlesDragStep)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startAsNewPlayer("勇者", HeroCardType_LegendWizard));
    ASSERT_TRUE(walkUntil(TutorialState_Battle1DragCard1));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walk: to the first drag step in %.1f s wall time, %lld frames\n", seconds, walkedFrames);
    EXPECT_EQ(game()->_curGameState, GameState_InGame);
    EXPECT_TRUE(tutorial()->isLockingCheckPokerHand()) << "the drag set-up stops the check after its first line";
    for (int i = 0; i < 60 && storedCheckpoint() != TutorialState_Battle1Prepare; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), TutorialState_Battle1Prepare);
    EXPECT_EQ(game()->getTutorialStartState(), TutorialState_Battle1Prepare) << "as the server answered";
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

// The whole tutorial, for when the tutorial battles deal the scripted cards
// (their sample deals do not hold the cards of the drag steps yet) and the
// card room levels the hero up.
TEST_F(TutorialWalk, DISABLED_ANewPlayerIsLedToTheEndOfTheTutorial)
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
