#pragma once
// A small world for the game-core tests: the sample assets on the search
// paths, a fresh writable folder, a stage with a test clock, and the game
// manager loaded from the sample lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

namespace coretest {

// A new empty folder of the running test (ctest runs tests side by side).
inline std::string freshFolder(const std::string& name)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    std::filesystem::path folder = std::filesystem::path(GILDMARCH_BINARY_DIR) / "core-test-files" / owner / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

inline void useSampleAssets(const std::string& writable)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->restoreDefaults();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    files->setWritablePath(writable);
}

// Loads the sample lists into the game manager and resets what the lookups read.
inline GameManager* loadSampleGame(const std::string& writable)
{
    useSampleAssets(writable);
    GameManager* game = GameManager::sharedManager();
    game->init();
    game->getGameData()->tutorialStartState = 102;
    game->setSelectedHeroType(HeroCardType_None);
    game->_isDungeonGame = false;
    game->_devilDoneCount = 0;
    game->_curDevilId = -1;
    game->_hasTreasureDevilAppeared = false;
    game->setMusicOn(true);
    game->setSoundOn(true);
    return game;
}

class Stage {
public:
    Stage()
    {
        scene = engine::Director::getInstance()->resetToStage({320, 568});
        clock.advanceFrames(1);
    }
    ~Stage()
    {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::Scene* scene = nullptr;  // the director holds it
    engine::TestClock clock;
};

}  // namespace coretest
