/*
 * Launches, suspends and resumes the game. Launch fixes the design size, derives search paths and
 * content scale from the frame height, and only then initialises the game state, loads the shared
 * sprite sheets and runs the first scene. Going to the background pauses the director and music,
 * disables the back key, saves the records and arms the reminder again. Coming back reverses the
 * pauses and enables the key.
 */
#include "Core/GameApplication.h"

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "Platform/LocalNotification.h"
#include "UIBase/AnimExtLayer.h"
#include "base/Log.h"
#include "jni/HostEntries.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "sprites/SpriteFrameCache.h"

namespace {
constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 568;
constexpr float kSmallSetHeight = 568;
constexpr float kMediumSetHeight = 1280;
// The HD artwork has 1136 / 568 = 2 pixels for each design unit of height.
constexpr float kHDContentScale = 1136.0f / 568.0f;

const char* const kCommonFolders[] = {"Common/BackgroundMusic", "Common/ccbResources", "Common/GeneralData",
                                      "Common/LanguageData",    "Common/ParticlesEffect", "Common/SoundEffect"};
const char* const kResourceSubfolders[] = {
    "Font", "output", "output/sprite_sheet", "output/texture", "output/texture/default_devil",
    "output/texture/default_element", "output/texture/default_mapinfo", "output/texture/ingame_battlebg",
    "output/texture/popup", "output/texture/mainmenu", "output/texture/worldmap"};

// The reminder that calls the player back three days after they last left.
constexpr int kCallBackNotification = 1;
// 3 days of 86400 seconds each.
constexpr int kCallBackDelaySeconds = 259200;
const char* const kCallBackText = "起床啊!你已經睡了三天三夜,被魔軍包圍了!";

// Cancels under the same id before showing, so each call restarts the countdown and reminders do
// not pile up.
void armCallBackNotification()
{
    LocalNotification::cancel(kCallBackNotification);
    LocalNotification::show(kCallBackText, kCallBackDelaySeconds, kCallBackNotification);
}

void setBackKeyOnCurrentLayer(bool enabled)
{
    // Without a current layer there is nothing to switch, so the call does nothing.
    if (AnimExtLayer* layer = GameLayerFlowController::sharedManager()->getCurLayer()) layer->setKeypadEnabled(enabled);
}
}  // namespace

void GameApplication::pushSubDirectorySearchPathForDirectory(std::vector<std::string>& paths, const char* folder)
{
    for (const char* sub : kResourceSubfolders) paths.push_back(std::string(folder) + "/" + sub);
}

// The common folders come first, then the chosen folder and its subfolders. Heights up to 568 use
// SD, above 568 up to 1280 HD, and above that FullHD; so 1280 is still HD and 1281 is FullHD. HD
// and FullHD share folder and scale and differ only in the reported type. Either output pointer
// may be null.
std::vector<std::string> GameApplication::searchPathsForFrameHeight(float height, int* resolutionType,
                                                                    float* contentScale)
{
    std::vector<std::string> paths(std::begin(kCommonFolders), std::end(kCommonFolders));
    const char* folder = "SD";
    int type = ResolutionType_SD;
    float scale = 1.0f;
    if (height > kMediumSetHeight) {
        engine::log("fullhdResource");
        folder = "HD";
        type = ResolutionType_FullHD;
        scale = kHDContentScale;
    } else if (height > kSmallSetHeight) {
        engine::log("hdResource");
        folder = "HD";
        type = ResolutionType_HD;
        scale = kHDContentScale;
    } else {
        engine::log("sdResource");
    }
    paths.push_back(folder);
    // This function is static, so a temporary object makes the call; the method touches no member
    // state.
    GameApplication().pushSubDirectorySearchPathForDirectory(paths, folder);
    if (resolutionType) *resolutionType = type;
    if (contentScale) *contentScale = scale;
    return paths;
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // Everything below needs the view, so the launch is reported as failed before any state
    // changes.
    if (!view) {
        engine::log("GameApplication: no view to run on");
        return false;
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    const engine::Size& frame = view->getFrameSize();

    float scale = 1.0f;
    std::vector<std::string> paths = searchPathsForFrameHeight(frame.height, &_resolutionType, &scale);
    // Has to precede the sprite sheet loading below, which names its files without a folder.
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    director->setContentScaleFactor(scale);

    engine::log("%s", engine::Director::getEngineVersion());
    director->setAnimationInterval(1.0 / 30);
    GameManager::sharedManager()->init();
    GameManager::sharedManager()->getSystemData()->setCurResolution(_resolutionType);

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("button.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common_images.plist");

    director->runWithScene(GameLayerFlowController::sharedManager()->firstScene());
    // The current layer comes from the flow controller, so this waits until the first scene has
    // been made.
    setBackKeyOnCurrentLayer(true);

    // Clearing comes before arming; the other way round it could remove the fresh reminder.
    LocalNotification::clear();
    armCallBackNotification();
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::log("GameApplication::applicationDidEnterBackground()");
    engine::Director::getInstance()->pause();
    setBackKeyOnCurrentLayer(false);
    SoundManager::sharedManager()->pauseBGM();
    // A suspended app can be ended by the system without another callback, so progress is saved
    // now.
    RecordStoreManager::sharedManager()->save();
    armCallBackNotification();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::log("GameApplication::applicationWillEnterForeground()");
    engine::Director::getInstance()->resume();
    setBackKeyOnCurrentLayer(true);
    SoundManager::sharedManager()->resumeBGM();
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    // The label is reloaded only while the game menu is the loaded state and its layer exists.
    if (flow->_loadedGameState == GameState_GameMenu && flow->_gameMenuLayer) flow->_gameMenuLayer->reloadSTALabel();
}

engine::Application* gildmarchCreateApplication()
{
    return new GameApplication();
}
