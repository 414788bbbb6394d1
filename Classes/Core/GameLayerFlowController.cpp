// GameLayerFlowController: the first scene, the state switch behind the
// loading layer, the per-frame loop and the login hand-overs.
#include "Core/GameLayerFlowController.h"

#include <functional>
#include <vector>

#include "Core/GameManager.h"
#include "Core/LoadingLayerLoader.h"
#include "Core/MainMenuLayerLoader.h"
#include "Core/InGameLayerLoader.h"
#include "Core/MusicFade.h"
#include "Core/RegisterLayerLoader.h"
#include "Core/SoundManager.h"
#include "Core/StoryLayerLoader.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/LoadingLayer.h"
#include "GamePopupManager.h"
#include "InGame/InGameLayer.h"
#include "OtherUI/MainMenuLayer.h"
#include "Platform/CCAdsManager.h"
#include "Register/RegisterLayer.h"
#include "Tools/Popup/RQPopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/StoryLayer.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"
#include "textures/Texture2D.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {

// Created on first use by sharedManager. forgetLayer reads it directly, so that a layer going away
// does not create a controller.
GameLayerFlowController* s_instance = nullptr;

const char* const kFontTextures[] = {"adobe_fan_heiti_std.png", "level_number_font.png", "futura_md_bt_bold.png",
                                     "lose_countdown_numbers.png"};
constexpr int kLoadingLayerZ = 1;
// Higher than the new layer's 0, so the new screen stays covered while the loading layer plays its
// dismissal.
constexpr int kCarriedLoadingLayerZ = 3;
constexpr int kLoadingFlickerTag = 0;
const char* const kLoopKey = "generalUpdateLoop";

// The delay is an action of the node, so it ends with the node: if the node is cleaned up before
// the time is over, the call does not run. A null node drops the call silently.
void runLater(Node* node, float seconds, const std::function<void()>& call)
{
    if (node) node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(call)));
}

GameManager* game() { return GameManager::sharedManager(); }

}  // namespace

GameLayerFlowController* GameLayerFlowController::sharedManager()
{
    if (!s_instance) {
        // The pointer is set before init runs, so a call to sharedManager from inside init gets
        // this same object.
        s_instance = new GameLayerFlowController();
        s_instance->init();
    }
    return s_instance;
}

// Clears the plain pointer that names this layer, so later checks such as those in
// cleanUpCurrentLayer don't use a dead object. Only addresses are compared, and the reference held
// in _curLayer is left alone.
void GameLayerFlowController::forgetLayer(Node* layer)
{
    GameLayerFlowController* flow = s_instance;
    if (!flow || !layer) return;
    if (static_cast<Node*>(flow->_gameMenuLayer) == layer) flow->_gameMenuLayer = nullptr;
    if (static_cast<Node*>(flow->_mainMenuLayer) == layer) flow->_mainMenuLayer = nullptr;
    if (static_cast<Node*>(flow->_inGameLayer) == layer) flow->_inGameLayer = nullptr;
    if (static_cast<Node*>(flow->_registerLayer) == layer) flow->_registerLayer = nullptr;
    if (static_cast<Node*>(flow->_storyLayer) == layer) flow->_storyLayer = nullptr;
}

// Forgets all layers and puts both game states back to None. It takes no node out of a scene, and
// firstScene has to run again before a switch can work, since the action node is dropped too.
void GameLayerFlowController::reset()
{
    _fontTextures = nullptr;
    _isFontPreloaded = false;
    _loadedGameState = GameState_None;
    _isLoginFinished = false;
    _nextGameMenuState = GameMenuState_WorldMap;
    _scene = nullptr;
    _gameMenuLayer = nullptr;
    _mainMenuLayer = nullptr;
    _inGameLayer = nullptr;
    _registerLayer = nullptr;
    _storyLayer = nullptr;
    _loadingLayer = nullptr;
    _actionNode = nullptr;
    _curLayer = nullptr;
    GameManager* state = game();
    state->_curGameState = GameState_None;
    state->_nextGameState = GameState_None;
    state->_isLoadingLayerShown = false;
    state->_skipLoadingLayer = false;
}

AnimExtLayer* GameLayerFlowController::getCurLayer() const { return _curLayer.get(); }

// Replacing the layer gives up the hold on the previous one, which may be the last reference to
// it.
void GameLayerFlowController::setCurLayer(AnimExtLayer* layer) { _curLayer = layer; }

// ---- the first scene ------------------------------------------------------------

Scene* GameLayerFlowController::firstScene()
{
    preloadFont();
    _scene = Scene::create();
    // An off-screen node that carries the switch timer and the music fades. It must exist before
    // loadLayer, whose fadeMusicIn runs on it, and showNewScene moves it from scene to scene.
    _actionNode = Layer::create();
    _actionNode->setPosition(Vec2(9999, 9999));
    _scene->addChild(_actionNode.get());
    if (AnimExtLayer* title = loadLayer(GameState_MainMenu)) {
        // Set by hand because the title is built directly, without switchState and showNewScene,
        // which set it for later screens.
        game()->_curGameState = GameState_MainMenu;
        _scene->addChild(title);
    }
    preloadImage();
    return _scene.get();
}

void GameLayerFlowController::preloadFont()
{
    if (_isFontPreloaded) return;
    if (!_fontTextures) _fontTextures = Array::create();
    TextureCache* textures = TextureCache::getInstance();
    // RGBA4444 takes 2 bytes a pixel and not 4, so a 1024 by 1024 texture needs 2 MB in place of
    // 4. The setting is global, so it must be put back after the loop or later images would lose
    // colour depth as well.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    for (const char* name : kFontTextures) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        // The array keeps a reference to the texture. An image that fails to load is skipped.
        if (Texture2D* texture = textures->addImage(path)) _fontTextures->addObject(texture);
    }
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    _isFontPreloaded = true;
}

// ---- the switch -----------------------------------------------------------------

void GameLayerFlowController::switchState(GameState state)
{
    GameManager* manager = game();
    // Compares with the state on screen, not with one that is still pending.
    if (state == manager->_curGameState) return;
    // Nothing raises the skip flag, so every switch passes the loading layer.
    manager->_skipLoadingLayer = false;
    // Must be set before loadNextScene, which returns at once when no state is pending.
    manager->_nextGameState = state;
    loadNextScene();
}

void GameLayerFlowController::switchState(Node*, void* state)
{
    // The pointer carries the number itself and not an address: GameState_Story arrives as 6. It
    // must never be dereferenced.
    switchState(static_cast<GameState>(reinterpret_cast<intptr_t>(state)));
}

// Runs twice for a normal switch. The first call puts up the loading layer, which starts a timer;
// the timer calls again, and with _isLoadingLayerShown now set the second call builds the new
// layer and shows it.
void GameLayerFlowController::loadNextScene()
{
    GameManager* manager = game();
    // Also stops a timer that fires after its switch was already completed or refused.
    if (manager->_nextGameState == GameState_None) return;
    if (!manager->_isLoadingLayerShown && !manager->_skipLoadingLayer) {
        loadLoadingLayer();
        return;
    }
    // Has to come before loadLayer, which makes _curLayer the new layer; after that the old one
    // could no longer be found here.
    cleanUpCurrentLayer();
    log("loadNextScene");
    const auto next = static_cast<GameState>(manager->_nextGameState);
    AnimExtLayer* layer = loadLayer(next);
    if (!layer) {
        refuseSwitch(next);
        return;
    }
    showNewScene(layer);
}

// Lets the outgoing layer finish its own work, chosen by comparing it with the typed pointers. The
// title and registration layers get no special step.
void GameLayerFlowController::cleanUpCurrentLayer()
{
    Node* current = _curLayer.get();
    if (!current) return;
    if (_inGameLayer && current == _inGameLayer) {
        _inGameLayer->cleanGame();
    } else if (_storyLayer && current == _storyLayer) {
        TouchDispatcher::getInstance()->removeDelegate(_storyLayer);
    } else if (_gameMenuLayer && current == _gameMenuLayer) {
        _gameMenuLayer->cleanUp();
    }
}

// A layer that cannot be built leaves the player where they are, with touch
// back and the loading layer gone, instead of a frozen screen.
void GameLayerFlowController::refuseSwitch(GameState state)
{
    GameManager* manager = game();
    log("loadNextScene: game state %d has no layer; staying on game state %d", state, manager->_curGameState);
    // With nothing pending, a late loading timer finds no work.
    manager->_nextGameState = GameState_None;
    if (manager->_isLoadingLayerShown) {
        manager->_isLoadingLayerShown = false;
        manager->_skipLoadingLayer = false;
        removeLoadingLayer();
    }
    // Undoes the touch lock set by loadLoadingLayer.
    enableTouch();
}

// Puts the built layer into a fresh scene, moves over what must survive the change, makes the
// scene current and only then updates the state. Start-up calls and timers come last because they
// rely on the new scene and state.
void GameLayerFlowController::showNewScene(AnimExtLayer* layer)
{
    GameManager* manager = game();
    Scene* scene = Scene::create();
    scene->addChild(layer, 0);
    RefPtr<Layer> actionNode = _actionNode;
    if (actionNode) {
        // Passing false keeps the node's running actions, such as a music fade, alive through the
        // move.
        actionNode->removeFromParentAndCleanup(false);
        scene->addChild(actionNode.get());
    }
    // Done before replaceScene, while the director still answers with the outgoing scene.
    carryScenePopups(Director::getInstance()->getSceneToRun(), scene);
    Director::getInstance()->replaceScene(scene);
    // dismissLoadingLayer adds the loading layer to _scene, so this must already be the new scene.
    _scene = scene;

    manager->_curGameState = manager->_nextGameState;
    manager->_nextGameState = GameState_None;
    // The loop is scheduled on the scene, so it ends with that scene and each new scene needs its
    // own.
    scene->schedule([](float time) { GameLayerFlowController::sharedManager()->generalUpdateLoop(time); }, kLoopKey);
    // The battle starts here and not in loadLayer, so that its scene is in place and the current
    // state is already InGame.
    if (manager->_curGameState == GameState_InGame && _inGameLayer) _inGameLayer->startUp();

    // Touch has been off since the loading layer appeared. The short wait belongs to the new
    // layer, so it is dropped if that layer is cleaned up first.
    runLater(layer, kTouchBackSeconds, [] { GameLayerFlowController::sharedManager()->enableTouch(); });
    layer->layerDidShown();
    if (manager->_isLoadingLayerShown) dismissLoadingLayer();
    if (_isLoginFinished) {
        // Cleared at once so that the login popup is asked for on one scene only.
        _isLoginFinished = false;
        runLater(layer, kLoginPopupSeconds, [] { GameManager::sharedManager()->showLoginPopUp(); });
    }
    layer->setKeypadEnabled(true);
}

void GameLayerFlowController::carryScenePopups(Node* from, Node* to)
{
    if (!from || !to || from == to) return;
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    // Popups are collected first because moving them inside the loop would change the child list
    // being walked. The references keep each popup alive while it has no parent.
    std::vector<RefPtr<RQPopup>> carried;
    // Popups that are no longer on the manager's stack stay behind with the old scene.
    for (Node* child : from->getChildren())
        if (auto* popup = dynamic_cast<RQPopup*>(child); popup && popups->isInStack(popup)) carried.emplace_back(popup);
    for (const RefPtr<RQPopup>& popup : carried) {
        // Keeping each popup's depth preserves which one lies on top.
        const int z = popup->getZOrder();
        popup->removeFromParentAndCleanup(false);
        to->addChild(popup.get(), z);
    }
}

void GameLayerFlowController::dismissLoadingLayer()
{
    GameManager* manager = game();
    // Cleared before the dismissal ends, so a switch asked for meanwhile puts up a loading layer
    // of its own.
    manager->_isLoadingLayerShown = false;
    manager->_skipLoadingLayer = false;
    RefPtr<Layer> loading = _loadingLayer;
    if (!loading) return;
    // Moved without cleanup, so the layer can still animate in the new scene.
    loading->removeFromParentAndCleanup(false);
    _scene->addChild(loading.get(), kCarriedLoadingLayerZ);
    if (auto* animated = dynamic_cast<AnimLayer*>(loading.get())) animated->runAnimations("Dismiss", 0);
    // The removal names its own layer: a switch asked for within these two
    // seconds has a loading layer of its own, which this call must not take.
    runLater(_curLayer.get(), kLoadingLayerDismissSeconds,
             [loading] { GameLayerFlowController::sharedManager()->removeLoadingLayer(loading.get()); });
}

// Covers the screen, blocks touch and starts the timer that resumes the switch.
void GameLayerFlowController::loadLoadingLayer()
{
    // A loading layer still dismissing from the last switch goes at once.
    removeLoadingLayer();
    AnimLayer* loading =
        loadCCBILayerWithDefaultLoader("LoadingLayer.ccbi", "LoadingLayer", LoadingLayerLoader::loader());
    _loadingLayer = loading;
    if (loading && _scene) _scene->addChild(loading, kLoadingLayerZ);
    TouchDispatcher::getInstance()->setDispatchEvents(false);
    if (loading) removeSpriteFlicker(dynamic_cast<Sprite*>(loading->getChildByTag(kLoadingFlickerTag)));
    // The timer sits on the action node and not on the loading layer, so the switch goes on even
    // if the loading layer could not be built.
    runLater(_actionNode.get(), kLoadingLayerSeconds,
             [] { GameLayerFlowController::sharedManager()->loadNextScene(); });
    // Set even when the loading layer is null; without it the timer's call would come back here
    // again and again.
    game()->_isLoadingLayerShown = true;
    if (_actionNode && !switchKeepsMusic()) _actionNode->runAction(MusicFade::create(kMusicFadeSeconds, 0.0f, false));
}

// The title's music goes on into the hub and the registration.
bool GameLayerFlowController::switchKeepsMusic() const
{
    // Reads the pending state, so the answer only makes sense between switchState and the end of
    // the switch.
    const GameManager* manager = game();
    return manager->_curGameState == GameState_MainMenu &&
           (manager->_nextGameState == GameState_GameMenu || manager->_nextGameState == GameState_Register);
}

void GameLayerFlowController::enableTouch() { TouchDispatcher::getInstance()->setDispatchEvents(true); }

void GameLayerFlowController::removeLoadingLayer()
{
    if (_loadingLayer) removeLoadingLayer(_loadingLayer.get());
}

void GameLayerFlowController::removeLoadingLayer(Layer* layer)
{
    // The identity check makes a late removal harmless: if a second switch has put up another
    // layer, the old timer's layer no longer matches and nothing happens.
    if (!layer || layer != _loadingLayer.get()) return;
    // The local reference keeps the layer alive until the last line, after the member has let go
    // of it.
    RefPtr<Layer> loading = _loadingLayer;
    _loadingLayer = nullptr;
    if (auto* animated = dynamic_cast<AnimLayer*>(loading.get())) animated->setAnimationManager(nullptr);
    loading->removeFromParentAndCleanup(true);
}

// ---- the layers of the states ---------------------------------------------------

AnimExtLayer* GameLayerFlowController::buildLayer(GameState state)
{
    // Only builds; no member changes here, so a failure leaves the controller as it was. The casts
    // give null when a scene file's root is not an AnimExtLayer.
    NodeLoaderLibrary* library = getLayerDefaultNodeLoaderLibrary();
    switch (state) {
    case GameState_MainMenu:
        return dynamic_cast<AnimExtLayer*>(
            loadCCBILayer("MainMenuLayer.ccbi", "MainMenuLayer", library, MainMenuLayerLoader::loader()));
    case GameState_GameMenu: return GameMenuLayer::create();
    case GameState_InGame:
        return dynamic_cast<AnimExtLayer*>(
            loadCCBILayer("InGameLayer.ccbi", "InGameLayer", library, InGameLayerLoader::loader()));
    case GameState_Register:
        return dynamic_cast<AnimExtLayer*>(
            loadCCBILayer("RegisterLayer.ccbi", "RegisterLayer", library, RegisterLayerLoader::loader()));
    case GameState_Story:
        return dynamic_cast<AnimExtLayer*>(
            loadCCBILayer("StoryLayer.ccbi", "StoryLayer", library, StoryLayerLoader::loader()));
    // Takes in None and the unnamed values 3 and 4, which can arrive through the pointer overload.
    // The null result leads loadNextScene to refuseSwitch.
    default: return nullptr;
    }
}

AnimExtLayer* GameLayerFlowController::loadLayer(GameState state)
{
    // Built before the old layer is touched, so a failed build returns with _curLayer and its
    // animations intact.
    AnimExtLayer* layer = buildLayer(state);
    if (!layer) {
        log("GameLayerFlowController::loadLayer: no layer for game state %d", state);
        return nullptr;
    }
    if (_curLayer) {
        _curLayer->setAnimationManager(nullptr);
        // The banner is shown with the title only, so leaving the title takes it down.
        if (_mainMenuLayer && _curLayer.get() == _mainMenuLayer) CCAdsManager::removeBannerAds();
    }
    SoundManager* sound = SoundManager::sharedManager();
    switch (state) {
    case GameState_MainMenu:
        _mainMenuLayer = static_cast<MainMenuLayer*>(layer);
        // Runs before setCurLayer, so getCurLayer still answers with the previous layer during
        // this call.
        _mainMenuLayer->startUp();
        setCurLayer(layer);
        sound->playBGM(BGM_MainMenu);
        fadeMusicIn();
        CCAdsManager::showBannerAds();
        break;
    case GameState_GameMenu:
        _gameMenuLayer = static_cast<GameMenuLayer*>(layer);
        _gameMenuLayer->startUp(_nextGameMenuState);
        // The requested page counts for one entry; the next one opens the world map unless another
        // page is set.
        _nextGameMenuState = GameMenuState_WorldMap;
        setCurLayer(layer);
        // A volume below 1 means that the track was faded out or turned down, so it is started
        // again. At full volume the title's music simply plays on.
        if (sound->getBMGVolume() < 1.0f) {
            sound->playBGM(BGM_MainMenu);
            fadeMusicIn();
        }
        break;
    case GameState_InGame:
        _inGameLayer = static_cast<InGameLayer*>(layer);
        // startUp is left to showNewScene, which calls it once the scene has been replaced.
        setCurLayer(layer);
        sound->playBGM(BGM_InGame);
        break;
    case GameState_Register:
        _registerLayer = static_cast<RegisterLayer*>(layer);
        _registerLayer->startUp();
        setCurLayer(layer);
        break;
    case GameState_Story:
        _storyLayer = static_cast<StoryLayer*>(layer);
        setCurLayer(layer);
        _storyLayer->setTouchPriority(1);
        _storyLayer->setTouchMode(Layer::TouchMode::OneByOne);
        _storyLayer->setTouchEnabled(true);
        sound->playBGM(BGM_Story);
        break;
    default: break;
    }
    _loadedGameState = state;
    return _curLayer.get();
}

void GameLayerFlowController::fadeMusicIn()
{
    // A duration of 0 asks for the sound manager's volume at once and not for a gradual rise.
    if (_actionNode) _actionNode->runAction(MusicFade::create(0, SoundManager::sharedManager()->getBMGVolume(), false));
}

// ---- the frame ------------------------------------------------------------------

void GameLayerFlowController::generalUpdateLoop(float time)
{
    GameManager* manager = game();
    // The tutorial is not advanced before the player is registered, even if it is active.
    if (TutorialManager::isInTutorial() && manager->isRegisterAlready()) {
        TutorialManager::sharedManager()->tutorialLoopUpdate();
    }
    if (manager->_curGameState == GameState_InGame) {
        inGameLoop();
    } else if (manager->_curGameState == GameState_GameMenu && _gameMenuLayer) {
        _gameMenuLayer->runUpdateLoop(time);
    }
    // Comes after the state's own work and reads _curLayer afresh, so it acts on whichever layer
    // is current by then.
    if (_curLayer) _curLayer->gameLoop(time);
}

void GameLayerFlowController::runInGameLoop(float) { sharedManager()->inGameLoop(); }

// ---- the login hand-overs -------------------------------------------------------

void GameLayerFlowController::setLoginFinish()
{
    log("GameLayerFlowController::setLoginFinish()");
    // During the tutorial, login only loads its sprites and resumes it: there is no switch to the
    // hub and no login popup.
    if (TutorialManager::isInTutorial()) {
        TutorialManager* tutorial = TutorialManager::sharedManager();
        tutorial->loadSpriteSheet();
        tutorial->resumeTutorial();
        return;
    }
    // Set before the switch because showNewScene reads it when the new scene appears.
    _isLoginFinished = true;
    switchState(GameState_GameMenu);
}

void GameLayerFlowController::checkUpdateCompleted()
{
    log("GameLayerFlowController::checkUpdateCompleted()");
    // An unregistered player goes to registration and the method ends, so the server login below
    // runs only for a registered one.
    if (!game()->isRegisterAlready()) {
        log("id <= 0, go register");
        switchState(GameState_Register);
        return;
    }
    log("id > 0");
    ServerManager::sharedManager()->gameLogin_login();
}
