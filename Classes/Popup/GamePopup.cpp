/*
 * Puts a dim picture under a popup once it has finished showing and, over the hub, keeps the hub's
 * bar items switched off from show() to hide(). show() records in _wasBarEnabled whether the bar
 * was on when it switched it off, and hide() switches it on again only in that case. A popup
 * opened over a bar that is already off therefore leaves it off.
 */
#include "Popup/GamePopup.h"

#include "Core/GameLayerFlowController.h"
#include "Core/SoundManager.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "UIElement/MZMainMenuBar.h"

using namespace engine;

namespace {
GameState loadedState() { return GameLayerFlowController::sharedManager()->_loadedGameState; }

// Answers nullptr until the bar's main menu has loaded, so show() needs a single null check.
MZMainMenuBar* hubBar()
{
    MZMainMenuBar* bar = MZMainMenuBar::current();
    return bar && bar->isMainMenuLoaded() ? bar : nullptr;
}
}  // namespace

GamePopup::~GamePopup() { _dimSprite = nullptr; }

void GamePopup::show(RQPopupDelegate* delegate)
{
    _wasBarEnabled = false;
    MZMainMenuBar* bar = _disablesBar ? hubBar() : nullptr;
    if (bar && loadedState() == GameState_GameMenu) {
        _wasBarEnabled = bar->getTouchEnableState();
        if (_wasBarEnabled) bar->setEnableForAllMainMenuItem(false);
    }
    RQPopup::show(delegate);
}

void GamePopup::showFinished()
{
    RQPopup::showFinished();
    const GameState state = loadedState();
    if (state != GameState_GameMenu && state != GameState_InGame) return;
    _dimSprite = Sprite::create(FileUtils::getInstance()->fullPathForFilename(getDimLayerName()));
    if (!_dimSprite) return;
    _dimSprite->setAnchorPoint(Vec2(0.5f, 0));
    const Size window = Director::getInstance()->getWinSize();
    // The bottom centre of the window, converted because the picture is a child of the popup and
    // is placed in the popup's space.
    _dimSprite->setPosition(convertToNodeSpace(Vec2(window.width / 2, 0)));
    addChild(_dimSprite.get(), -2);
}

void GamePopup::hide()
{
    if (_dimSprite) _dimSprite->removeFromParent();
    _dimSprite = nullptr;
    // The bar is looked up afresh, since the one seen in show() may be gone by now.
    MZMainMenuBar* bar = MZMainMenuBar::current();
    if (_disablesBar && _wasBarEnabled && bar) bar->setEnableForAllMainMenuItem(true);
    _wasBarEnabled = false;
    RQPopup::hide();
}

bool GamePopup::buttonPressed(Ref* sender)
{
    if (RQPopup::buttonPressed(sender)) return true;
    SoundManager::sharedManager()->playsfx(SE_Click);
    return false;
}
