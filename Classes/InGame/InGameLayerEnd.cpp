// The end of a battle: the result board, the end-of-battle layer, the
// revive, the pause popup and the popups the layer is the delegate of.
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameEndLayerLoader.h"
#include "Core/GameManager.h"
#include "Core/MusicFade.h"
#include "Core/GameLayerFlowController.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "InGame/GameEndLayer.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/GameLosePopup.h"
#include "Popup/PausePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "input/TouchDispatcher.h"

using namespace engine;

// Picks the end screen from _gameResult. A win loads the end layer, and a loss opens the revive
// popup with this layer as its delegate, so the battle continues in popupButtonOnclik,
// popupTriggerClose, revivePlayer or reviveFailed. Other results show nothing.
void InGameLayer::setResultBoard()
{
    log("InGameLayer::setResultBoard() result %d", GameManager::sharedManager()->_gameResult);
    switch (GameManager::sharedManager()->_gameResult) {
    case GameResult_PlayerWin:
    case GameResult_PlayerWinWithTreasure:
        loadGameEndLayer();
        // loadGameEndLayer can fail and leave the member empty.
        if (gameEndLayer) gameEndLayer->setWin();
        break;
    case GameResult_DevilWin: {
        // Cleared before the popup opens, so a choice from an earlier defeat can't count for this
        // one.
        isReviveChosen = false;
        Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
        GamePopupManager::sharedInstance()->showPopup(GameLosePopup::create(), nullptr, parent, getZOrder(), this);
        break;
    }
    default:
        break;
    }
}

void InGameLayer::loadGameEndLayer()
{
    preloadSpriteSheet("battle.plist");
    auto* layer = dynamic_cast<GameEndLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "GameEndLayer.ccbi", "GameEndLayer", GameEndLayerLoader::loader(), nullptr, false));
    // Null also covers a file whose root isn't a GameEndLayer. The member is set only after this
    // check, so a failed load leaves it unchanged.
    if (!layer) {
        log("InGameLayer::loadGameEndLayer: \"GameEndLayer.ccbi\" could not be read");
        return;
    }
    setGameEndLayer(layer);
    addChild(layer, 10);
    // Touches reach this layer (priority 0) first; it declines them while the end layer shows.
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchPriority(1);
    layer->setTouchEnabled(true);
}

// Neither stores nor shows the layer: gameEndLayer stays as it is, and the caller receives the
// result, which may be null.
GameEndLayer* InGameLayer::preLoadGameEndLayer()
{
    return dynamic_cast<GameEndLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "GameEndLayer.ccbi", "GameEndLayer", GameEndLayerLoader::loader(), nullptr, true));
}

// Touches and the animation manager are switched off while the layer still exists; the member is
// cleared last, since each step before uses it.
void InGameLayer::removeGameEndLayer()
{
    if (!gameEndLayer) return;
    gameEndLayer->setTouchEnabled(false);
    gameEndLayer->setAnimationManager(nullptr);
    gameEndLayer->removeFromParentAndCleanup(true);
    setGameEndLayer(nullptr);
}

void InGameLayer::revivePlayer()
{
    log("InGameLayer::revivePlayer()");
    GameManager* game = GameManager::sharedManager();
    // With the result back at None, a later reviveFailed returns early and refunds nothing.
    game->_gameResult = GameResult_None;
    game->getPlayer()->restoreFullHP();
    if (playerAvatarSprite) playerAvatarSprite->runAnimations("HeroIdle", 0);
    removeGameEndLayer();
    // The volume drops to 0 first, so the music fades in from silence.
    SoundManager::sharedManager()->setBMGVolume(0);
    runAction(MusicFade::create(0.8f, 1.0f, false));
    game->getDevil()->resetBuffBaseATKPercent();
    removeRageEffect();
}

// Returns the gems if a revive had been chosen, then shows the confirm-lose layout. Clearing
// isReviveChosen prevents a second refund and lets popupTriggerClose accept the confirmed defeat.
void InGameLayer::reviveFailed()
{
    log("InGameLayer::reviveFailed()");
    GameManager* game = GameManager::sharedManager();
    if (game->_gameResult != GameResult_DevilWin) return;
    if (isReviveChosen) game->addMagicGem(GameLosePopup::kRevivePrice);
    isReviveChosen = false;
    GameLosePopup* lose = GameLosePopup::create();
    lose->showConfirmLoseLayout();
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    GamePopupManager::sharedInstance()->showPopup(lose, nullptr, parent, getZOrder(), this);
}

void InGameLayer::loadPauseLayer(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    GameManager* game = GameManager::sharedManager();
    // Pausing is refused in the tutorial, outside the card-dealing state and while a skill runs.
    // The click sound has already played by then.
    if (TutorialManager::isInTutorial() || game->_curLoopState != GameLoopState_SendCard || pauseLayer || isUsingSkill)
        return;
    Dictionary* level = game->getLevelDataDict(-1);
    const std::string name = level ? level->valueForKey("levelDisplayName")->getString() : "";
    // Shown, not registered: pauseLayer stays empty.
    GamePopupManager::sharedInstance()->showPopup(PausePopup::create(name.c_str()), nullptr, this, getZOrder(), this);
}

void InGameLayer::removePauseLayer()
{
    if (!pauseLayer) return;
    pauseLayer->removeFromParentAndCleanup(true);
    setPauseLayer(nullptr);
}

// Records the revive choice; popupTriggerClose and reviveFailed read it.
void InGameLayer::popupButtonOnclik() { isReviveChosen = true; }

void InGameLayer::popupTriggerClose(RQPopup* popup)
{
    // The notice is recognised by identity and forgotten before the result is submitted, so the
    // same popup can't trigger a second submission.
    if (popup && popup == _noDevilNotice.get()) {
        _noDevilNotice = nullptr;
        ServerManager::sharedManager()->inGame_submitBattleResult();
        return;
    }
    // Any other kind of popup gives null here and closes without consequence.
    auto* lose = dynamic_cast<GameLosePopup*>(popup);
    // A revive never ends the battle as lost.
    if (!lose || !lose->loseConfirmed || isReviveChosen) return;
    // Only a battle the devil won is submitted. Otherwise a confirmed loss leads to the menu in
    // the tutorial, or to the friend point popup outside it.
    if (GameManager::sharedManager()->_gameResult == GameResult_DevilWin) {
        ServerManager::sharedManager()->inGame_submitBattleResult();
    } else if (TutorialManager::isInTutorial()) {
        GameLayerFlowController::sharedManager()->switchState(GameState_GameMenu);
    } else {
        GamePopupManager::sharedInstance()->showPopup(FriendPointCheckPopup::create(), nullptr, this, 10, this);
    }
}
