// The opening story: "Story1" from start to end, touches claimed and
// ignored, then the first battle's start request.
#include "FlowWorld.h"

#include "Tools/Popup/RQPopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/StoryLayer.h"
#include "UIElement/MZPopup.h"
#include "scenefile/AnimationManager.h"

using namespace engine;

class StoryWorld : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        game()->_curLevel = 1;
        game()->_isDungeonGame = true;
        flow()->switchState(GameState_Story);
        advance(1.7f);  // built, the story started and touch back
        story = flow()->_storyLayer;
        ASSERT_NE(story, nullptr);
    }
    float storyLength() const { return story->getAnimationManager()->getTimelineDuration(StoryLayer::kStoryTimeline); }

    StoryLayer* story = nullptr;  // the flow controller's, on stage
};

TEST_F(StoryWorld, TheStoryPlaysOnceAndThenAsksForTheFirstBattle)
{
    EXPECT_STREQ(story->getAnimationName(), "Story1");
    tapAt(Vec2(160, 284));  // claimed by the story and ignored
    advance(storyLength() - 0.9f);  // the story began about 0.6 s ago
    EXPECT_EQ(sent("inGame_startSinglePlayBattle"), 0);
    advance(0.5f);
    EXPECT_TRUE(log.contains("StoryLayer complete Story1"));
    EXPECT_EQ(sent("inGame_startSinglePlayBattle"), 1);
    EXPECT_EQ(game()->getLevelKey(), "level1");
    EXPECT_FALSE(game()->_isDungeonGame);
    EXPECT_EQ(ServerManager::sharedManager()->getGeneralHelperEventHandler(), story);
    advance(2.0f);
    EXPECT_EQ(sent("inGame_startSinglePlayBattle"), 1);
}

TEST_F(StoryWorld, TheFirstBattleIsTheLevelSelectedWhenTheStoryEnds)
{
    advance(1.0f);
    game()->_curLevel = 3;
    story->completedAnimationSequenceNamed("Story1");
    EXPECT_EQ(game()->getLevelKey(), "level3");
    story->completedAnimationSequenceNamed("Other");
    EXPECT_EQ(sent("inGame_startSinglePlayBattle"), 1);
    EXPECT_TRUE(log.contains("StoryLayer complete Other"));
}

TEST_F(StoryWorld, AStartedBattleReplacesTheStory)
{
    story->completedAnimationSequenceNamed("Story1");
    answerAll();
    story->singleBattleRequestCompleted(true);
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
}

// A refused start does not leave the story's last frame for good: the
// reconnect notice sends the same request again when it closes.
TEST_F(StoryWorld, AFailedStartOffersTheSameRequestAgain)
{
    story->completedAnimationSequenceNamed("Story1");
    answerAll();
    story->singleBattleRequestCompleted(false);
    auto* notice = dynamic_cast<MZPopup*>(topPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(game()->_nextGameState, GameState_None);
    tap(notice->getCloseItem());
    advance(0.5f);
    EXPECT_EQ(sent("inGame_startSinglePlayBattle"), 2);
    EXPECT_EQ(game()->getLevelKey(), "level1");
}
