/*
 * Gives a widget test a folder of its own and a fresh start in the engine's shared singletons.
 * SetUp() creates the folder and makes it the first search path, so files written by the helpers
 * are found by bare name, ahead of the data directory. TearDown() empties the pools and caches and
 * deletes the folder.
 */
#include "WidgetsFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UIBase/CCMWFrameDataPool.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/TextureCache.h"

void WidgetsFixture::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep parallel runs out of each other's folders.
    _folder = (std::filesystem::temp_directory_path() /
               ("gildmarch-widgets-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name()))
                  .string();
    std::filesystem::create_directories(_folder);
    auto* files = engine::FileUtils::getInstance();
    files->restoreDefaults();
    files->setSearchPaths({_folder + "/", GILDMARCH_WIDGETS_DATA_DIR "/"});
    CCMWFrameDataPool::sharedMWFrameDataPool()->releaseAllAnimationFileData();
}

void WidgetsFixture::TearDown()
{
    // Pooled objects go first, before the caches they may draw from are emptied.
    drainPool();
    CCMWFrameDataPool::sharedMWFrameDataPool()->releaseAllAnimationFileData();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->restoreDefaults();
    std::filesystem::remove_all(_folder);
}

void WidgetsFixture::writeImage(const std::string& name, int width, int height) const
{
    // ASSERT_TRUE leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine::Image::createFilled(width, height, 200, 100, 50, 255)->saveToPNG(pathOf(name)));
}

void WidgetsFixture::writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WidgetsFixture::drainPool() { engine::AutoreleasePool::getInstance()->clear(); }
