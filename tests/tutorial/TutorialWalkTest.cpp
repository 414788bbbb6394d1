// A new player's first hour against the real server from an empty database:
// registered, led through the story, the battles and the hub lessons to the
// end of the tutorial, and a walk stopped in the first battle resumes after a
// restart at the server's checkpoint. Each step, chapter and checkpoint is
// printed as it comes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
    EXPECT_EQ(countStored("SELECT COUNT(*) FROM players WHERE tutorial_state = 3"), 1);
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
    // After the tutorial the host registers for push messages and the token reaches the server.
    const std::string tokens = "SELECT COUNT(*) FROM push_tokens WHERE player_id = " + std::to_string(playerId());
    EXPECT_TRUE(settleUntil([&] { return countStored(tokens) == 1; }));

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

// Malformed answers to a checkpoint request, each checkpoint in turn: the
// error notice shows and the record lags. One spoiled answer: the request
// goes again as the notice closes and the record catches up. Two (the
// resend's answer spoiled too): the record waits for the next checkpoint's
// answer. Either way the step machine leads the walk to the end.
struct Spoil {
    int checkpoint;
    int answers;
};

class TutorialWalkSpoiled : public TutorialWalk, public ::testing::WithParamInterface<Spoil> {};

TEST_P(TutorialWalkSpoiled, MalformedCheckpointAnswersNeverStopTheTutorial)
{
    spoilCheckpointAnswer(GetParam().checkpoint, GetParam().answers);
    ASSERT_TRUE(startAsNewPlayer("旅人", HeroCardType_DemonHunter));
    ASSERT_TRUE(walkUntil());
    EXPECT_TRUE(settleUntil([this] { return storedCheckpoint() == -1; })) << "the server holds the end";
    EXPECT_TRUE(settleUntil([this] { return spoiledAnswersArrived(); }));
    if (GetParam().answers == 1 || GetParam().checkpoint != TutorialManager::FinishedState) {
        EXPECT_TRUE(settleUntil([this] { return game()->getTutorialStartState() == TutorialManager::FinishedState; }))
            << "the record catches up";
    }
}

std::vector<Spoil> everyCheckpointSpoiled()
{
    std::vector<Spoil> spoils;
    for (int answers : {1, 2})
        for (int checkpoint : {1, 3, 14, 20, 33, 52, 63, 79, 94, 101, TutorialManager::FinishedState})
            // Checkpoint 1 is never sent again: checkpoint 3 follows at once and replaces it.
            if (answers == 1 || checkpoint != 1) spoils.push_back({checkpoint, answers});
    return spoils;
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, TutorialWalkSpoiled, ::testing::ValuesIn(everyCheckpointSpoiled()),
                         [](const auto& info) {
                             return "Checkpoint" + std::to_string(info.param.checkpoint) +
                                    (info.param.answers == 1 ? "Once" : "Twice");
                         });
