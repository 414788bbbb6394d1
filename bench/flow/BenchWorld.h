#pragma once
// The game as the host launches it, for benchmarks: a fresh 320 x 568 world
// on the sample assets with a private writable folder, and the reset that
// puts everything global back between runs.
#include <unistd.h>

#include <string>

#include "Core/GameApplication.h"
#include "Core/GameLayerFlowController.h"
#include "GamePopupManager.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/TestClock.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace benchworld {

inline std::string scratchFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/gildmarch-flow-bench-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
    }
    return folder;
}

inline void resetGame()
{
    using namespace engine;
    GamePopupManager::purgeSharedInstance();
    ServerManager::purgeSharedManager();
    GameLayerFlowController::sharedManager()->reset();
    TutorialManager::sharedManager()->reset();
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AudioEngine::end();
}

// The launch callback on a fresh 320 x 568 world, then the title's first
// frame, drawn when asked and the machine has a renderer.
inline void launchToTitle(engine::TestClock& clock, bool draw = false)
{
    using namespace engine;
    FileUtils* files = FileUtils::getInstance();
    files->restoreDefaults();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setWritablePath(scratchFolder() + "/");
    UserDefault::resetForTests(scratchFolder() + "/UserDefault.xml");
    Director::getInstance()->resetToStage({320, 568}, {320, 568});
    ServerManager::sharedManager()->setRequestSender([](HttpRequest*) {});
    GameApplication launch;
    launch.applicationDidFinishLaunching();
    clock.advanceFrames(1);
    if (draw) Director::getInstance()->drawFrame();
}

}  // namespace benchworld
