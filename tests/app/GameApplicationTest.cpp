#include <gtest/gtest.h>

#include <filesystem>

#include "Core/GameApplication.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"

namespace {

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
    int type = 0;
    float scale = 0;
    std::vector<std::string> paths = GameApplication::searchPathsForFrameHeight(c.height, &type, &scale);
    EXPECT_EQ(type, c.type);
    EXPECT_FLOAT_EQ(scale, c.scale);
    EXPECT_TRUE(capture.contains(c.logLine));
    ASSERT_EQ(paths.size(), 18u);
    EXPECT_EQ(paths[0], "Common/BackgroundMusic");
    EXPECT_EQ(paths[5], "Common/SoundEffect");
    EXPECT_EQ(paths[6], c.folder);
    EXPECT_EQ(paths[7], std::string(c.folder) + "/Font");
    EXPECT_EQ(paths[17], std::string(c.folder) + "/output/texture/worldmap");
}

const HeightCase kHeights[] = {
    {"SmallSetHeight", 568, ResolutionType_SD, 1.0f, "SD", "sdResource"},
    {"JustAboveSmall", 569, ResolutionType_HD, 2.0f, "HD", "hdResource"},
    {"MediumSetHeight", 1280, ResolutionType_HD, 2.0f, "HD", "hdResource"},
    {"AboveMedium", 1281, ResolutionType_FullHD, 2.0f, "HD", "fullhdResource"},
    {"FullHD", 1920, ResolutionType_FullHD, 2.0f, "HD", "fullhdResource"},
};

INSTANTIATE_TEST_SUITE_P(Heights, ResourceChoice, ::testing::ValuesIn(kHeights),
                         [](const auto& info) { return std::string(info.param.name); });

// Both resolution sets carry the start-up sheets: a launch on either frame
// finds every sheet it loads.
TEST(GameLaunch, LoadsTheStartUpSheetsOnEitherResolutionSet)
{
    const std::filesystem::path writable = std::filesystem::path(GILDMARCH_BINARY_DIR) / "app-test-files";
    std::filesystem::create_directories(writable);
    for (float height : {568.0f, 1136.0f}) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->restoreDefaults();
        files->setResourceRoot(GILDMARCH_ASSETS_DIR);
        files->setWritablePath(writable.string() + "/");
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::Director::getInstance()->resetToStage({height * 320 / 568, height}, {320, 568});
        engine::LogCapture capture;
        GameApplication app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << height;
        EXPECT_FALSE(capture.containsSubstring("cannot read")) << height;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_NE(frames->spriteFrameByName("button_close.png"), nullptr) << height;
        EXPECT_NE(frames->spriteFrameByName("common_currency_coin_s.png"), nullptr) << height;
    }
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::FileUtils::getInstance()->restoreDefaults();
}

}  // namespace
