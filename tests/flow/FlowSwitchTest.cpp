// The first scene, the switch behind the loading layer and its timings, the
// music-fade rule, the login hand-overs and a switch to a layer that cannot
// be built.
#include "FlowWorld.h"

#include <filesystem>
#include <fstream>


#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/LoadingLayer.h"
#include "OtherUI/MainMenuLayer.h"
#include "Popup/NoticeNewsPopup.h"
#include "Register/RegisterLayer.h"
#include "Tools/Popup/RQPopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/StoryLayer.h"
#include "Tutorial/TutorialManager.h"
#include "audio/AudioEngine.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scenefile/AnimationManager.h"

using namespace engine;

namespace {
bool touchOn() { return TouchDispatcher::getInstance()->isDispatchEvents(); }
float musicVolume() { return AudioEngine::getInstance()->getBackgroundMusicVolume(); }
}  // namespace

TEST_F(FlowWorld, TheGameOpensOnTheTitleWithItsMusicAndNoFrameLoop)
{
    ASSERT_NE(flow()->_mainMenuLayer, nullptr);
    EXPECT_EQ(flow()->getCurLayer(), static_cast<AnimExtLayer*>(flow()->_mainMenuLayer));
    EXPECT_EQ(flow()->_mainMenuLayer->getParent(), runningScene());
    EXPECT_EQ(game()->_curGameState, GameState_MainMenu);
    EXPECT_EQ(flow()->_loadedGameState, GameState_MainMenu);
    EXPECT_TRUE(flow()->_mainMenuLayer->isKeypadEnabled());
    EXPECT_FALSE(runningScene()->isScheduled("generalUpdateLoop"));
    EXPECT_NE(AudioEngine::getInstance()->currentMusicPath().find("BGM_MainMenu.mp3"), std::string::npos);
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
    ASSERT_NE(flow()->_actionNode, nullptr);
    EXPECT_EQ(flow()->_actionNode->getPosition(), Vec2(9999, 9999));
    EXPECT_EQ(flow()->_fontTextures->count(), 4u);
    EXPECT_FALSE(log.containsSubstring("cannot read"));
}

// Loading layer at once and touch off; the new scene 1.0 s later with the
// loading layer carried on top; touch back 0.5 s after the build and the
// loading layer gone 2.0 s after it.
TEST_F(FlowWorld, ASwitchShowsTheLoadingLayerThenBuildsTheNewSceneAndSettles)
{
    Scene* title = runningScene();
    flow()->switchState(GameState_Register);
    Layer* loading = flow()->_loadingLayer.get();
    ASSERT_NE(dynamic_cast<LoadingLayer*>(loading), nullptr);
    EXPECT_EQ(loading->getParent(), title);
    EXPECT_EQ(loading->getZOrder(), 1);
    EXPECT_FALSE(touchOn());
    EXPECT_TRUE(game()->_isLoadingLayerShown);
    EXPECT_EQ(game()->_nextGameState, GameState_Register);

    advance(0.95f);
    EXPECT_EQ(runningScene(), title);
    EXPECT_EQ(game()->_curGameState, GameState_MainMenu);
    advance(0.1f);
    ASSERT_NE(flow()->_registerLayer, nullptr);
    EXPECT_EQ(game()->_curGameState, GameState_Register);
    EXPECT_EQ(game()->_nextGameState, GameState_None);
    EXPECT_FALSE(game()->_isLoadingLayerShown);
    auto* built = dynamic_cast<Scene*>(flow()->_registerLayer->getParent());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(loading->getParent(), built);
    EXPECT_EQ(loading->getZOrder(), 3);
    EXPECT_EQ(flow()->_actionNode->getParent(), built);
    EXPECT_STREQ(static_cast<LoadingLayer*>(loading)->getAnimationName(), "Dismiss");
    EXPECT_TRUE(built->isScheduled("generalUpdateLoop"));
    EXPECT_FALSE(touchOn());
    EXPECT_TRUE(flow()->_registerLayer->isKeypadEnabled());

    advance(0.45f);
    EXPECT_FALSE(touchOn());
    advance(0.1f);
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(runningScene(), built);
    EXPECT_EQ(flow()->_mainMenuLayer, nullptr);  // the title went with its scene

    advance(1.4f);
    EXPECT_EQ(flow()->_loadingLayer.get(), loading);
    advance(0.1f);
    EXPECT_EQ(flow()->_loadingLayer, nullptr);
    EXPECT_EQ(flow()->_loadedGameState, GameState_Register);
}

struct MusicCase {
    const char* name;
    GameState from;
    GameState to;
    bool fades;
};

class MusicFadeRule : public FlowWorld, public ::testing::WithParamInterface<MusicCase> {};

// Only the title's music goes on into the hub and the registration; every
// other switch fades to silence over 0.8 s while the loading layer shows.
TEST_P(MusicFadeRule, FadesUnlessTheTitleLeadsToTheHubOrTheRegistration)
{
    const MusicCase& c = GetParam();
    game()->_curGameState = c.from;
    const float before = musicVolume();
    flow()->switchState(c.to);
    advance(0.4f);
    if (c.fades) {
        EXPECT_NEAR(musicVolume(), before / 2, 0.05f);
    }
    advance(0.45f);
    EXPECT_FLOAT_EQ(musicVolume(), c.fades ? 0.0f : before);
}

INSTANTIATE_TEST_SUITE_P(Switches, MusicFadeRule,
                         ::testing::Values(MusicCase{"TitleToHub", GameState_MainMenu, GameState_GameMenu, false},
                                           MusicCase{"TitleToRegister", GameState_MainMenu, GameState_Register, false},
                                           MusicCase{"TitleToStory", GameState_MainMenu, GameState_Story, true},
                                           MusicCase{"RegisterToStory", GameState_Register, GameState_Story, true},
                                           MusicCase{"StoryToBattle", GameState_Story, GameState_InGame, true},
                                           MusicCase{"HubToTitle", GameState_GameMenu, GameState_MainMenu, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowWorld, EachStatePlaysItsOwnTrack)
{
    flow()->switchState(GameState_Story);
    advance(1.1f);
    EXPECT_NE(AudioEngine::getInstance()->currentMusicPath().find("BGM_Story.mp3"), std::string::npos);
    EXPECT_FLOAT_EQ(musicVolume(), 0.7f);
    ASSERT_NE(flow()->_storyLayer, nullptr);
    EXPECT_EQ(flow()->_storyLayer->getTouchPriority(), 1);
    EXPECT_TRUE(flow()->_storyLayer->isTouchEnabled());

    // Back to the title (as the world map does): a new title with its music.
    flow()->switchState(GameState_MainMenu);
    advance(1.1f);
    ASSERT_NE(flow()->_mainMenuLayer, nullptr);
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
    EXPECT_TRUE(runningScene()->isScheduled("generalUpdateLoop"));  // a title reached by a switch runs the loop
}

TEST_F(FlowWorld, ASecondSwitchWhileTheLoadingLayerShowsBuildsAtOnce)
{
    flow()->switchState(GameState_Register);
    advance(0.3f);
    flow()->switchState(GameState_Story);
    frames(1);
    ASSERT_NE(flow()->_storyLayer, nullptr);
    EXPECT_EQ(game()->_curGameState, GameState_Story);
    EXPECT_EQ(flow()->_registerLayer, nullptr);
    // The first switch's delayed build finds no switch under way.
    advance(1.0f);
    EXPECT_EQ(game()->_curGameState, GameState_Story);
    EXPECT_EQ(flow()->_registerLayer, nullptr);
    EXPECT_EQ(log.count("loadNextScene"), 1);
}

// The last switch's loading layer is still dismissing when the next one
// starts: that one goes at once, and its pending removal leaves the new
// loading layer alone.
TEST_F(FlowWorld, ASwitchSoonAfterTheLastKeepsItsOwnLoadingLayer)
{
    flow()->switchState(GameState_Register);
    advance(1.1f);
    Layer* first = flow()->_loadingLayer.get();
    advance(1.2f);
    flow()->switchState(GameState_Story);
    Layer* second = flow()->_loadingLayer.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    advance(0.8f);  // the first switch's removal is due now
    EXPECT_EQ(flow()->_loadingLayer.get(), second);
    EXPECT_NE(second->getParent(), nullptr);
    advance(0.3f);
    ASSERT_NE(flow()->_storyLayer, nullptr);
    EXPECT_EQ(second->getParent(), flow()->_storyLayer->getParent());
    EXPECT_EQ(second->getZOrder(), 3);
}

// The server client's notices hang on the scene: one shown before a switch
// comes along to the new scene, one shown while the switch waits for its
// frame goes on the coming scene; either can still be read and closed.
TEST_F(FlowWorld, AServerNoticeShownAroundASwitchComesAlongAndStillCloses)
{
    ServerManager::sharedManager()->showUnexpectedErrorPopup();
    advance(0.5f);
    RQPopup* before = topPopup();
    ASSERT_NE(before, nullptr);
    flow()->switchState(GameState_Register);
    advance(1.2f);
    ASSERT_NE(flow()->_registerLayer, nullptr);
    EXPECT_EQ(before->getParent(), runningScene()) << "carried to the registration's scene";
    EXPECT_EQ(topPopup(), before);

    Scene* coming = Scene::create();
    Director::getInstance()->replaceScene(coming);
    ServerManager::sharedManager()->showUnexpectedErrorPopup();
    RQPopup* during = topPopup();
    ASSERT_NE(during, before);
    EXPECT_EQ(during->getParent(), coming);
    frames(1);
    EXPECT_EQ(runningScene(), coming);
    for (RQPopup* notice : {during, before}) {
        advance(0.5f);
        ASSERT_EQ(topPopup(), notice);
        notice->triggerClose();
    }
    advance(0.5f);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(FlowWorld, ASwitchToTheShownStateIsIgnored)
{
    flow()->switchState(GameState_MainMenu);
    EXPECT_EQ(flow()->_loadingLayer, nullptr);
    EXPECT_TRUE(touchOn());
}

// A battle scene file that cannot be read: the switch is refused, the story
// stays with touch back and no loading layer.
TEST_F(FlowWorld, ALayerThatCannotBeBuiltLeavesThePlayerWhereTheyAre)
{
    const std::string folder = FileUtils::getInstance()->getWritablePath() + "broken-scene";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/InGameLayer.ccbi") << "{ \"format\": ";
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), folder);
    FileUtils::getInstance()->setSearchPaths(paths);
    flow()->switchState(GameState_Story);
    advance(1.1f);
    StoryLayer* story = flow()->_storyLayer;
    ASSERT_NE(story, nullptr);
    Scene* storyScene = runningScene();
    advance(0.6f);

    flow()->switchState(GameState_InGame);
    advance(1.1f);
    EXPECT_TRUE(log.containsSubstring("game state 2 has no layer; staying on game state 6"));
    EXPECT_EQ(runningScene(), storyScene);
    EXPECT_EQ(flow()->getCurLayer(), static_cast<AnimExtLayer*>(story));
    EXPECT_EQ(game()->_curGameState, GameState_Story);
    EXPECT_EQ(game()->_nextGameState, GameState_None);
    EXPECT_FALSE(game()->_isLoadingLayerShown);
    EXPECT_EQ(flow()->_loadingLayer, nullptr);
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(flow()->_loadedGameState, GameState_Story);
}

TEST_F(FlowWorld, AnUnregisteredPlayerGoesToTheRegistrationARegisteredOneLogsIn)
{
    flow()->checkUpdateCompleted();
    EXPECT_TRUE(log.contains("id <= 0, go register"));
    EXPECT_EQ(game()->_nextGameState, GameState_Register);
    EXPECT_EQ(sent("gameLogin_login"), 0);
    advance(1.1f);

    registerPlayer(1234, TutorialManager::FinishedState);
    flow()->checkUpdateCompleted();
    EXPECT_TRUE(log.contains("id > 0"));
    EXPECT_EQ(sent("gameLogin_login"), 1);
}

// After the tutorial the login opens the hub, whose scene greets the player
// with the login popups 0.5 s after it was built.
TEST_F(FlowWorld, AFinishedLoginOpensTheHubAndItsPopupsHalfASecondLater)
{
    registerPlayer(1234, TutorialManager::FinishedState);
    game()->setCurLoginType("fullLogin");
    flow()->_nextGameMenuState = GameMenuState_PlayerSetting;
    flow()->setLoginFinish();
    EXPECT_TRUE(flow()->_isLoginFinished);
    advance(1.1f);
    ASSERT_NE(flow()->_gameMenuLayer, nullptr);
    EXPECT_EQ(flow()->_gameMenuLayer->getStartPage(), GameMenuState_PlayerSetting);
    EXPECT_EQ(flow()->_nextGameMenuState, GameMenuState_WorldMap);
    EXPECT_FALSE(flow()->_isLoginFinished);
    EXPECT_EQ(topPopup(), nullptr);
    advance(0.4f);
    EXPECT_EQ(topPopup(), nullptr);
    advance(0.15f);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getIdentity(), NoticeNewsPopup::IDENTITY);
}

// During the tutorial the login resumes it: a new player's checkpoint 1
// opens the story and stores the checkpoint again.
TEST_F(FlowWorld, ALoginDuringTheTutorialResumesItAtTheStory)
{
    registerPlayer(1234, 1);
    flow()->setLoginFinish();
    EXPECT_FALSE(flow()->_isLoginFinished);
    EXPECT_EQ(sent("tutorial_updateTutorialStartState"), 1);
    EXPECT_EQ(game()->_nextGameState, GameState_Story);
    EXPECT_EQ(game()->_curLevel, 1);
    advance(1.1f);
    EXPECT_NE(flow()->_storyLayer, nullptr);
    // The story's steps pass within the first ticks and checkpoint 3 follows.
    frames(4);
    EXPECT_EQ(TutorialManager::sharedManager()->getTutorialState(), 3);
    EXPECT_EQ(sent("tutorial_updateTutorialStartState"), 2);
}

TEST_F(FlowWorld, LayerPointersAreClearedWhenTheirLayerGoes)
{
    flow()->switchState(GameState_Register);
    advance(1.1f);
    ASSERT_NE(flow()->_registerLayer, nullptr);
    flow()->switchState(GameState_Story);
    advance(1.1f);
    EXPECT_EQ(flow()->_registerLayer, nullptr);
    EXPECT_NE(flow()->_storyLayer, nullptr);
    flow()->switchState(GameState_GameMenu);
    advance(1.1f);
    EXPECT_EQ(flow()->_storyLayer, nullptr);
    EXPECT_NE(flow()->_gameMenuLayer, nullptr);
}
