/*
 * Checks how the game picks its resources from the screen size, and how it behaves when launched,
 * left and resumed. The first suite calls the path chooser directly with bare heights, needing no
 * launch. The others start a real GameApplication on a staged frame and then look at the shared
 * managers, so their fixture has to set those managers up before each test and empty them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Core/GameApplication.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "UIBase/AnimExtLayer.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "platform/UserDefault.h"
#include "textures/TextureCache.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"

namespace {

// One frame height with the type, scale, folder and log line expected for it.
struct HeightCase {
    const char* name;
    float height;
    int type;
    float scale;
    const char* folder;
    const char* logLine;
};

class ResourceChoice : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ResourceChoice, FrameHeightPicksTheFolderScaleAndType)
{
    const HeightCase& c = GetParam();
    engine::LogCapture capture;
    // Start at 0 so that the expected scales, which are all nonzero, can only come from the call.
    int type = 0;
    float scale = 0;
    std::vector<std::string> paths = GameApplication::searchPathsForFrameHeight(c.height, &type, &scale);
    EXPECT_EQ(type, c.type);
    EXPECT_FLOAT_EQ(scale, c.scale);
    EXPECT_TRUE(capture.contains(c.logLine));
    // Fatal on a mismatch, because the indexes below reach up to 17. The common paths come ahead
    // of the chosen set, whose own folder stands at 6 with its subfolders after it.
    ASSERT_EQ(paths.size(), 18u);
    EXPECT_EQ(paths[0], "Common/BackgroundMusic");
    EXPECT_EQ(paths[5], "Common/SoundEffect");
    EXPECT_EQ(paths[6], c.folder);
    EXPECT_EQ(paths[7], std::string(c.folder) + "/Font");
    EXPECT_EQ(paths[17], std::string(c.folder) + "/output/texture/worldmap");
}

// The heights sit on both sides of each limit: 568 is still SD and 569 is HD, 1280 is still HD and
// 1281 is FullHD. FullHD has its own type and log line but shares the HD folder and the scale 2.0,
// so the folder alone does not tell the two apart.
const HeightCase kHeights[] = {
    {"SmallSetHeight", 568, ResolutionType_SD, 1.0f, "SD", "sdResource"},
    {"JustAboveSmall", 569, ResolutionType_HD, 2.0f, "HD", "hdResource"},
    {"MediumSetHeight", 1280, ResolutionType_HD, 2.0f, "HD", "hdResource"},
    {"AboveMedium", 1281, ResolutionType_FullHD, 2.0f, "HD", "fullhdResource"},
    {"FullHD", 1920, ResolutionType_FullHD, 2.0f, "HD", "fullhdResource"},
};

// The case name becomes the end of the test's name, so it must be unique within the suite and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Heights, ResourceChoice, ::testing::ValuesIn(kHeights),
                         [](const auto& info) { return std::string(info.param.name); });

// One launch frame, width and height, with the resource set expected on it.
struct FrameCase {
    const char* name;
    float width, height;
    int type;
    float scale;
    const char* folder;
};

// The real launch on each frame: the resource set and its search paths, the
// content scale, the resolution kept in the system record, the start-up
// sheets and the title found in that set.
class GameLaunch : public ::testing::TestWithParam<FrameCase> {
protected:
    // Defaults are restored first, then the resource root and writable folder are pointed at the
    // test's own places, so saves and user defaults land under GILDMARCH_BINARY_DIR. All of this
    // must be in place before a test launches the application.
    void SetUp() override
    {
        const std::filesystem::path writable = std::filesystem::path(GILDMARCH_BINARY_DIR) / "app-test-files";
        std::filesystem::create_directories(writable);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->restoreDefaults();
        files->setResourceRoot(GILDMARCH_ASSETS_DIR);
        files->setWritablePath(writable.string() + "/");
        engine::UserDefault::resetForTests(writable.string() + "/UserDefault.xml");
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // The frame varies from case to case while the design size stays 320 x 568.
        engine::Director::getInstance()->resetToStage({GetParam().width, GetParam().height}, {320, 568});
    }
    // The managers outlive each test, so whatever a launch left in them is dropped here. The flow
    // controller and director are reset before the pool, sprite frames and textures are cleared.
    void TearDown() override
    {
        GameLayerFlowController::sharedManager()->reset();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::end();
        engine::FileUtils::getInstance()->restoreDefaults();
    }
};

TEST_P(GameLaunch, PicksTheResourceSetAndOpensOnTheTitle)
{
    const FrameCase& c = GetParam();
    // Made before the launch so that its messages are caught; a "cannot read" among them fails the
    // test.
    engine::LogCapture capture;
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(capture.containsSubstring("cannot read"));
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 18u);
    // Looks for the folder anywhere in the path, so a path with a root in front of it passes as
    // well.
    EXPECT_NE(paths[6].find(c.folder), std::string::npos);
    EXPECT_NE(paths[17].find(std::string(c.folder) + "/output/texture/worldmap"), std::string::npos);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.scale);
    EXPECT_EQ(GameManager::sharedManager()->getSystemData()->getCurResolution(), c.type);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(frames->spriteFrameByName("button_close.png"), nullptr);
    EXPECT_NE(frames->spriteFrameByName("common_currency_coin_s.png"), nullptr);
    EXPECT_NE(frames->spriteFrameByName("mainmenu_bg.png"), nullptr);
    EXPECT_NE(GameLayerFlowController::sharedManager()->_mainMenuLayer, nullptr);
    // The layout size must stay the same on every frame; only the content scale follows the
    // resource set.
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(320, 568));
}

INSTANTIATE_TEST_SUITE_P(Frames, GameLaunch,
                         ::testing::Values(FrameCase{"Small", 320, 568, ResolutionType_SD, 1.0f, "SD"},
                                           FrameCase{"Retina", 640, 1136, ResolutionType_HD, 2.0f, "HD"},
                                           FrameCase{"FullHD", 1080, 1920, ResolutionType_FullHD, 2.0f, "HD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A type of its own, so the test below runs only on the frames listed for it; written against
// GameLaunch it would run on all three.
class GameLaunchSmall : public GameLaunch {};

// Leaving pauses the game, silences the music and saves; coming back
// resumes both; the back key follows.
TEST_P(GameLaunchSmall, BackgroundPausesAndSavesForegroundResumes)
{
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    AnimExtLayer* title = GameLayerFlowController::sharedManager()->getCurLayer();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isKeypadEnabled());
    // Set in memory only. Finding 4242 in the loaded record below shows that going to the
    // background saved the player.
    GameManager::sharedManager()->getPlayerData()->playerId = 4242;

    app.applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(title->isKeypadEnabled());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isMusicPaused());
    PlayerData* saved = RecordStoreManager::sharedManager()->loadPlayerData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->playerId, 4242);

    app.applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    // The keypad was switched off with the pause, so it has to be on again for the title to
    // receive the back key.
    EXPECT_TRUE(title->isKeypadEnabled());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isMusicPaused());
}

INSTANTIATE_TEST_SUITE_P(Frames, GameLaunchSmall,
                         ::testing::Values(FrameCase{"Small", 320, 568, ResolutionType_SD, 1.0f, "SD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
