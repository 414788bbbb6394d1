// A new player's first hour: registered from an empty database, led through
// the story, four battles and four hub lessons to the end of the tutorial;
// walks that stop inside a chapter resume after a restart at the server's
// checkpoint. Each step, chapter and checkpoint is printed as it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "TutorialWalk.h"
#include "Tutorial/TutorialManager.h"

TEST_F(TutorialWalk, ANewPlayerIsLedFromTheRegistrationToTheEndOfTheTutorial)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startAsNewPlayer("勇者", HeroCardType_LegendWizard));
    ASSERT_TRUE(walkUntil());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walk: the whole tutorial in %.1f s wall time, %lld frames\n", seconds, walkedFrames);
    for (int i = 0; i < 300 && game()->getTutorialStartState() != TutorialManager::FinishedState; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), -1) << "the server holds the finished tutorial";
    EXPECT_FALSE(TutorialManager::isInTutorial());

    // A restart goes from the title through the login to the hub, with no tutorial.
    newRun();
    ASSERT_TRUE(startAsReturningPlayer());
    for (int i = 0; i < 120 && !hub(); ++i) frame();
    EXPECT_NE(hub(), nullptr);
    EXPECT_EQ(tutorial()->getNextState(), 0);
}

// Walks that stop inside a chapter and go on in a new run.
TEST_F(TutorialWalk, WalksStoppedInsideEachChapterResumeAtTheServersCheckpoint)
{
    ASSERT_TRUE(startAsNewPlayer("旅人", HeroCardType_RoyalWarrior));
    const int stops[] = {
        TutorialState_Battle1Flush,        TutorialState_GameMenu1NextLevel,   TutorialState_Battle2DragCard2,
        TutorialState_GameMenu2EquipCard2, TutorialState_Battle3MagicCircle1,  TutorialState_GameMenu3HeroLevelUp,
        TutorialState_Battle4WildCard1,    TutorialState_GameMenu4LuckyDraw1,
    };
    for (int stop : stops) {
        SCOPED_TRACE(TutorialStateNames.at(stop));
        ASSERT_TRUE(walkUntil(stop));
        const long long checkpoint = storedCheckpoint();
        newRun();
        ASSERT_TRUE(startAsReturningPlayer());
        EXPECT_EQ(game()->getTutorialStartState(), checkpoint);
    }
    ASSERT_TRUE(walkUntil());
    for (int i = 0; i < 300 && game()->getTutorialStartState() != TutorialManager::FinishedState; ++i) frame();
    EXPECT_EQ(storedCheckpoint(), -1);
}
