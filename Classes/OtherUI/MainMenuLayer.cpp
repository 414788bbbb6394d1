/*
 * Runs the title screen from its labels to the first tap. Once the scene reader has bound the
 * members, startUp writes the labels and turns touches on. A touch anywhere and the start button
 * both lead to loadGameMenuLayer, where _isTapped lets one of them through to play the closing
 * sequence and send the update check.
 */
#include "OtherUI/MainMenuLayer.h"

#include <cstdio>
#include <cstring>

#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Platform/CCVersionManager.h"
#include "Tools/ServerManager.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const char* const kSource = "Classes/OtherUI/MainMenuLayer";
constexpr int kReleaseBuildSuffix = 4;

}  // namespace

MainMenuLayer* MainMenuLayer::create() { return createAutoreleased<MainMenuLayer>(); }

MainMenuLayer::MainMenuLayer() { preloadSpriteSheet("mainmenu.plist"); }

MainMenuLayer::~MainMenuLayer() { GameLayerFlowController::forgetLayer(this); }

bool MainMenuLayer::init() { return Layer::init(); }

std::string MainMenuLayer::playerIdText(int n)
{
    char text[48];
    // 1234567 splits into 1, 234 and 567 and gives "ID: 001 234 567". The padding is only a
    // minimum: from 1000000000 on, the first group has four digits.
    std::snprintf(text, sizeof(text), "ID: %03d %03d %03d", n / 1000000, (n % 1000000) / 1000, n % 1000);
    return text;
}

std::string MainMenuLayer::versionText(const std::string& version, const std::string& build)
{
    char text[160];
    std::snprintf(text, sizeof(text), "Version %s (%s%s)%s", version.c_str(), build.c_str(),
                  BuildSuffixNames.at(kReleaseBuildSuffix), "");
    return text;
}

void MainMenuLayer::startUp()
{
    const int playerId = GameManager::sharedManager()->getPlayerData()->playerId;
    // A label that the scene file did not bind is skipped, so startUp has to follow the binding
    // for the text to appear.
    if (_playerIDLabel) _playerIDLabel->setString(playerIdText(playerId));
    if (_verisonNum) {
        _verisonNum->setString(versionText(CCVersionManager::getVersionNumber(), CCVersionManager::getBuildNumber()));
    }
    setTouchPriority(1);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
}

void MainMenuLayer::loadGameMenuLayer(Ref*)
{
    if (_isTapped) return;
    log("MainMenuLayer::loadGameMenuLayer()");
    // Set before the work starts and cleared nowhere in this class, so a tap that arrives through
    // both the button and the touch sends one update check.
    _isTapped = true;
    runAnimations("End", 0);
    SoundManager* sound = SoundManager::sharedManager();
    log("volumn: %d", static_cast<int>(sound->getSFXVolume()));
    sound->playsfx(SE_Click);
    ServerManager::sharedManager()->system_checkUpdate("mainMenu");
}

void MainMenuLayer::tempFunc()
{
    log("MainMenuLayer::tempFunc()");
    log("-- TempFunc DONE --");
}

bool MainMenuLayer::touchBegan(Touch*)
{
    // There is no test of where the touch fell, so the whole screen acts as the button. Returning
    // true claims the touch.
    loadGameMenuLayer();
    return true;
}

SEL_MenuHandler MainMenuLayer::onResolveMenuItemSelector(Ref* target, const char* name)
{
    // Both the target and the name have to match; anything else gets a null handler.
    if (target != this || !name || std::strcmp(name, "loadGameMenuLayer") != 0) return nullptr;
    return sel_menu(MainMenuLayer::loadGameMenuLayer);
}

SEL_ControlHandler MainMenuLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool MainMenuLayer::onAssignCCBMemberVariable(Ref* target, const char* name, Node* node)
{
    if (target != this || !name) return true;
    if (std::strcmp(name, "startBtn") == 0) assignSceneMember(_startBtn, node, kSource, __LINE__);
    else if (std::strcmp(name, "playerIDLabel") == 0) assignSceneMember(_playerIDLabel, node, kSource, __LINE__);
    else if (std::strcmp(name, "verisonNum") == 0) assignSceneMember(_verisonNum, node, kSource, __LINE__);
    else if (std::strcmp(name, "mainMenuBg") == 0) assignSceneMember(_mainMenuBg, node, kSource, __LINE__);
    return true;
}
