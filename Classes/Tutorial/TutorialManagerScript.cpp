// What the tutorial's steps wait for, and the screens and popups they
// drive; the steps themselves are in TutorialManagerScriptBattle.cpp and
// TutorialManagerScriptHub.cpp.
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/WorldMapLayer.h"
#include "GameMenu/WorldMapScrollLayer.h"
#include "GamePopupManager.h"
#include "InGame/InGameLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tutorial/TutorialAttributeMessagePopup.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialDragCardMessagePopup.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "Tutorial/TutorialTeachMessagePopup.h"
#include "Tutorial/TutorialUnlockPopup.h"
#include "base/Log.h"
#include "sprites/Sprite.h"

namespace {
// The chapters played on the battle screen; the others play on the hub.
bool isBattleChapterStep(int step)
{
    // These tests rely on the enum keeping each battle chapter contiguous from its Prepare to its
    // End value, both ends included. A battle step numbered outside its range would skip the
    // screen check in runStep, and showPopup would hang its popup on the hub.
    return (step >= TutorialState_Battle1Prepare && step <= TutorialState_Battle1End) ||
           (step >= TutorialState_Battle2Prepare && step <= TutorialState_Battle2End) ||
           (step >= TutorialState_Battle3Prepare && step <= TutorialState_Battle3End) ||
           (step >= TutorialState_Battle4Prepare && step <= TutorialState_Battle4End);
}
}  // namespace

// The story and battle switch is asked first and the hub switch only gets steps the first one does
// not know. False means the step is still waiting and can be tried again; a step neither switch
// knows also gives false.
bool TutorialManager::runStep(int step)
{
    // A battle step waits for the battle screen: a turn step left over from
    // an earlier battle must not start it over another screen.
    const bool opensChapter = step == TutorialState_Battle1Prepare || step == TutorialState_Battle2Prepare ||
                              step == TutorialState_Battle2DevilAttack || step == TutorialState_Battle3Prepare;
    // The four exempt steps may pass with no battle on screen. TutorialState_Battle4Prepare is not
    // among them, so it waits here for the battle layer before its own case is reached.
    if (isBattleChapterStep(step) && !opensChapter && !isBattleShown()) return false;
    bool handled = false;
    const bool ran = runStoryOrBattleStep(step, handled);
    // The flag tells "my step, still waiting" from "not my step"; the return value alone is false
    // for both.
    if (handled) return ran;
    return runHubStep(step, handled);
}

// ---- what the steps wait for -------------------------------------------------------

int TutorialManager::loopState() { return GameManager::sharedManager()->_curLoopState; }

// A lost or unfinished battle gives false, so a chapter's End step keeps waiting until a later
// result is a win.
bool TutorialManager::isBattleWon()
{
    // A battle won by beating a treasure devil is won too.
    const int result = GameManager::sharedManager()->_gameResult;
    return result == GameResult_PlayerWin || result == GameResult_PlayerWinWithTreasure;
}

// True means the turn has reached loopStep, the battle is undecided and no deck action is pending.
// In that case lockingGameLoop is left untouched, so a lock taken on an earlier try still holds
// when the caller opens its message.
bool TutorialManager::isTurnMovingOn(int loopStep)
{
    GameManager* game = GameManager::sharedManager();
    if (loopState() != loopStep || game->_gameResult != GameResult_None) {
        lockingGameLoop = false;  // the awaited turn step has passed, or the battle is over
        return false;
    }
    // This call is made again on each try, and the lock stays on for as long as it reports true.
    if (game->triggerNextStateByDeckAction()) {
        lockingGameLoop = true;
        return false;
    }
    return true;
}

// setUpDrag raises lockingCheckPokerHand, so after a drag step this stays false, even in the check
// state, until that flag is cleared. The unlock steps therefore cannot appear before the check has
// actually stopped.
bool TutorialManager::isCheckPaused() const
{
    return loopState() == GameLoopState_CheckPokerHand && !lockingCheckPokerHand;
}

// Both tests count: the state can be in-game while the layer pointer is still null, and callers go
// on to use the layer.
bool TutorialManager::isBattleShown()
{
    return GameManager::sharedManager()->_curGameState == GameState_InGame && battle();
}

// A true result also proves that hub() is not null, which the lesson 2 start relies on.
bool TutorialManager::isHubShown()
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    return flow->_loadedGameState == GameState_GameMenu && flow->_gameMenuLayer;
}

// A hub without a world map counts as idle, so a message is held back only by an avatar that is
// walking.
bool TutorialManager::isHubIdle()
{
    if (!isHubShown()) return false;
    WorldMapLayer* map = worldMap();
    return !map || !map->isAvatarWalking();
}

RQPopup* TutorialManager::topPopup() { return GamePopupManager::sharedInstance()->topOfStack(); }

// ---- the screens the steps drive ----------------------------------------------------

GameMenuLayer* TutorialManager::hub() { return GameLayerFlowController::sharedManager()->_gameMenuLayer; }

WorldMapLayer* TutorialManager::worldMap()
{
    GameMenuLayer* menu = hub();
    return menu ? menu->getWorldMapLayer() : nullptr;
}

PlayerSettingLayer* TutorialManager::cardRoom()
{
    GameMenuLayer* menu = hub();
    return menu ? menu->getPlayerSettingLayer() : nullptr;
}

InGameLayer* TutorialManager::battle() { return GameLayerFlowController::sharedManager()->_inGameLayer; }

void TutorialManager::freezeHub()
{
    // The menu and the map are checked separately, so a hub without a map still gets its buttons
    // switched off. Later steps then open single buttons with disableAllMenuItemExcept.
    if (GameMenuLayer* menu = hub()) menu->setEnableForTutorial(false);
    if (WorldMapLayer* map = worldMap()) {
        map->setEnableForAllMenuItem(false);
        map->setScrollEnable(false);
    }
}

void TutorialManager::addAvatarArrow()
{
    WorldMapLayer* map = worldMap();
    WorldMapScrollLayer* content = map ? map->getWorldMapScrollLayer() : nullptr;
    if (!content) return;
    if (engine::Sprite* avatar = content->getPlayerAvatarNode()) {
        const engine::Vec2 at = avatar->getPosition();
        // The arrow goes 75 units below the avatar's own position: an avatar at (200, 300) gets it
        // at (200, 225).
        addTopArrowEffect(content, engine::Vec2(at.x, at.y - 75));
    }
    // The flash starts even when there is no avatar sprite. It runs until a later step finds the
    // level detail open and calls setLevelIconStopFlash.
    map->setLevelIconFlashAnim();
}

void TutorialManager::setUpDrag()
{
    setDragCardShineTips();
    lockingCheckPokerHand = true;
}

// ---- the tutorial popups ----------------------------------------------------------

void TutorialManager::showPopup(PopupKind kind, float posY, Flash flash)
{
    // The step comes from the member, not from an argument, so a case must call this before
    // anything moves nextState on; otherwise the popup is built for the wrong step.
    const auto step = static_cast<TutorialState>(nextState);  // the step being run
    RQPopup* popup = nullptr;
    TutorialMessagePopup* message = nullptr;
    switch (kind) {
    case PopupKind::Message: popup = message = TutorialMessagePopup::create(step); break;
    case PopupKind::DragCard: popup = message = TutorialDragCardMessagePopup::create(step); break;
    case PopupKind::Backpack: popup = message = TutorialBackpackMessagePopup::create(step); break;
    case PopupKind::Attribute: popup = message = TutorialAttributeMessagePopup::create(step); break;
    case PopupKind::Unlock: popup = TutorialUnlockPopup::create(step); break;
    case PopupKind::Teach: {
        TutorialTeachMessagePopup* teach = TutorialTeachMessagePopup::create(step);
        // SuitsAndNumbers passes both this test and the next, so it starts two animations; Suits
        // and ThreeNumbers start one each.
        if (teach && (flash == Flash::Suits || flash == Flash::SuitsAndNumbers)) teach->setSuitFlashAnim();
        if (teach && (flash == Flash::ThreeNumbers || flash == Flash::SuitsAndNumbers)) teach->set3NumFlashAnim();
        if (teach && flash == Flash::TwoNumbers) teach->set2NumFlashAnim();
        popup = teach;
        break;
    }
    }
    if (!popup) return;
    // Zero stands for "keep the popup's own place", so an exact 0 cannot be asked for. Teach and
    // Unlock leave message null and ignore posY.
    if (message && posY != 0) message->setPosY(posY);
    engine::Node* parent = isBattleChapterStep(step) ? static_cast<engine::Node*>(battle()) : hub();
    if (!parent) {
        engine::log("TutorialManager: no screen for the popup of step %d", step);
        return;
    }
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, parent, 1, this);
}
