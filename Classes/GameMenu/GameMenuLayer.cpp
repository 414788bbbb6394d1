/*
 * Builds the hub's bars and pages on demand and moves between pages in two halves around a black
 * fade. The first half records the target in _menuState and starts the fade; its callback asks for
 * the same page again, and that equality sends the call to switchPages, which does the real work.
 * The first page takes that route directly, since nothing is in front yet. _switching stays set
 * until the closing fade ends, and a card-room mode requested meanwhile waits in _pendingRoomMode.
 * Most remaining methods pass requests on to the bars, which may be absent, so they check for
 * null.
 */
#include "GameMenu/GameMenuLayer.h"

#include "Core/CCExtScrollViewLoader.h"
#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/ItemShortDesSpriteLoader.h"
#include "Core/ItemTableLayerLoader.h"
#include "Core/PlayerSettingLayerLoader.h"
#include "Core/SoundManager.h"
#include "Core/TowerSpriteLoader.h"
#include "Core/WorldMapLayerLoader.h"
#include "Core/WorldMapScrollLayerLoader.h"
#include "GamePopupManager.h"
#include "GameMenu/WorldMapScrollLayer.h"
#include "Panel/DungeonPanel.h"
#include "Panel/OptionPanel.h"
#include "Panel/ShopPanel.h"
#include "Platform/CCPushNotificationManager.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Sequence.h"
#include "base/Array.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// The background, pages, popup pages and black layer share this z-order, so the order in which
// they were added or last reordered decides which one covers the others.
constexpr int kPageZ = -1;
constexpr int kBarZ = 0;
constexpr float kScreenWidth = 320;
constexpr float kScreenHeight = 568;
constexpr float kTutorialFade = 0.5f;
constexpr int kDefaultHalfBand = 25;
// Mode numbers for the card room's swapLayer. Zero cannot be queued as a mode, because
// _pendingRoomMode uses it for none.
constexpr int kRoomModeEquip = 1;
constexpr int kRoomModeUpgrade = 3;
}  // namespace

GameMenuLayer* GameMenuLayer::create() { return createAutoreleased<GameMenuLayer>(); }

bool GameMenuLayer::init()
{
    // The base is initialised without a scene file reader. The hub registers as the current menu
    // bar only once that has succeeded.
    if (!AnimLayer::initWithReader(nullptr)) return false;
    MZMainMenuBar::install(this);
    return true;
}

GameMenuLayer::~GameMenuLayer()
{
    // Another hub may have been installed in the meantime; only this hub's own registration is
    // withdrawn.
    if (MZMainMenuBar::current() == this) MZMainMenuBar::install(nullptr);
    GameLayerFlowController::forgetLayer(this);
    if (_worldMapLayer) _worldMapLayer->setAnimationManager(nullptr);
    if (_playerSettingLayer) _playerSettingLayer->setAnimationManager(nullptr);
    _currentPage = nullptr;
    _gameMenu = nullptr;
    _blackLayer = nullptr;
    _tutorialDarkTop = nullptr;
    _tutorialDarkBottom = nullptr;
}

// ---- start-up and the page switch ----------------------------------------------------------

void GameMenuLayer::startUp(int page)
{
    log("GameMenuLayer::startUp(%d)", page);
    _startPage = page;
    if (!TutorialManager::isInTutorial()) CCPushNotificationManager::registerPushNotification();
    loadPlayerInfoLayer();
    // Building the room here only parks it. showPage calls the same loader again when the room is
    // opened, and that later call starts it. A hub opened on the map therefore holds a built room
    // that has not been started.
    loadPlayerSettingLayer();
    switchMenuLayer(page);
    // The bar menus register as the scene comes on stage; their priority
    // is raised on the next frame, after that.
    runAction(Sequence::create(DelayTime::create(0), CallFunc::create(this, sel_callfunc(GameMenuLayer::setMenuItemPriority))));
}

void GameMenuLayer::switchMenuLayer(int page)
{
    // With the map in front, a request for the shop fails both tests and starts the fade. The
    // callback then passes the shop again, which now equals _menuState, so the pages are switched.
    // A request for the page already recorded also goes straight through without a fade-in.
    if (page == _menuState || !_currentPage) {
        switchPages(page);
        return;
    }
    // Set before the page is in front, because the callback carries no argument and reads its
    // target from here. During the fade getMenuState() therefore names the page to come.
    _menuState = page;
    // Makes botMenuItemAction ignore taps and runRoomMode queue its mode until
    // removeDarkLayerWithAnim clears it.
    _switching = true;
    // One see-through layer marks the switch; a second request during the
    // fade keeps it rather than leaving an orphan behind.
    if (!getDarkLayer()) {
        LayerColor* marker = LayerColor::create(Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
        setDarkLayer(marker);
        addChild(marker, kPageZ);
    }
    if (!_blackLayer) {
        _blackLayer = LayerColor::create(Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
        addChild(_blackLayer.get(), kPageZ);
    }
    // The pages change 0.2 s after the request, under full black. The inner cast picks the
    // overload without arguments, which the name alone leaves ambiguous; the outer one converts it
    // to the callback type.
    _blackLayer->runAction(Sequence::create(FadeIn::create(kFadeSeconds), DelayTime::create(kWaitSeconds),
                                            CallFunc::create(this, static_cast<SEL_CallFunc>(
                                                                       static_cast<void (GameMenuLayer::*)()>(
                                                                           &GameMenuLayer::switchMenuLayer)))));
}

void GameMenuLayer::switchMenuLayer()
{
    loadPlayerInfoLayer();
    switchMenuLayer(_menuState);
}

void GameMenuLayer::switchPages(int page)
{
    // The order matters. Parking must come while _currentPage still names the old page, and old
    // popups must go before showPage adds a new one. A popup page leaves _currentPage unchanged,
    // so the page just parked comes back to lie behind it.
    parkPages();
    removeShownPopups();
    showPage(page);
    bringPagesIn();
    _menuState = page;
    if (!_blackLayer) {
        // Created opaque, so the first page also appears out of black although no fade-in came
        // before it.
        _blackLayer = LayerColor::create(Color4B(0, 0, 0, 255), kScreenWidth, kScreenHeight);
        addChild(_blackLayer.get(), kPageZ);
    }
    fadeBlackLayerOut();
    // Above the pages and the popup pages (all at -1), below the bars.
    reorderChild(_blackLayer.get(), kPageZ);
    // Needs _menuState already set to the new page. _switching is still true here, so going
    // through runRoomMode would only queue the mode again.
    applyPendingRoomMode();
}

void GameMenuLayer::parkPages()
{
    // Parked pages remain children of the hub and keep their state. The parking point lies 15
    // screen widths to the right and 10 screen heights down.
    if (_homeBackground) _homeBackground->setPosition(kParkingPoint);
    if (_currentPage) _currentPage->setPosition(kParkingPoint);
}

void GameMenuLayer::removeShownPopups()
{
    // The reference keeps the returned array alive while its popups are detached from their
    // parents.
    RefPtr<Array> shown = GamePopupManager::sharedInstance()->clearStack();
    if (!shown) return;
    for (Ref* object : *shown) {
        if (auto* popup = dynamic_cast<Node*>(object)) popup->removeFromParentAndCleanup(true);
    }
}

void GameMenuLayer::showPage(int page)
{
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    switch (page) {
    case GameMenuState_WorldMap:
        loadWorldMapLayer();
        // _currentPage changes only if the page exists. When its scene file cannot be read, the
        // previous page returns to the front.
        if (_worldMapLayer) _currentPage = _worldMapLayer.get();
        break;
    case GameMenuState_PlayerSetting:
        loadPlayerSettingLayer();
        if (_playerSettingLayer) _currentPage = _playerSettingLayer.get();
        break;
    case GameMenuState_Dungeon: popups->showPopup(DungeonPanel::create(), nullptr, this, kPageZ, this); break;
    case GameMenuState_Shop: popups->showPopup(ShopPanel::create(), nullptr, this, kPageZ, this); break;
    case GameMenuState_Option: popups->showPopup(OptionPanel::create(), nullptr, this, kPageZ, this); break;
    default: break;
    }
}

void GameMenuLayer::bringPagesIn()
{
    // The background is brought back whichever page is shown. Its point is the centre of the 320
    // by 568 screen.
    if (_homeBackground) _homeBackground->setPosition(kBackgroundPoint);
    if (_currentPage) _currentPage->setPosition(Vec2(0, 0));
}

void GameMenuLayer::fadeBlackLayerOut()
{
    _blackLayer->runAction(Sequence::create(
        FadeOut::create(kFadeSeconds),
        CallFunc::create(this, static_cast<SEL_CallFunc>(&GameMenuLayer::removeDarkLayerWithAnim))));
}

void GameMenuLayer::removeDarkLayerWithAnim()
{
    // Runs when the closing fade ends, 0.1 s after the pages changed; from here on taps and room
    // modes act at once again.
    _switching = false;
    if (LayerColor* marker = getDarkLayer()) marker->stopAllActions();
    removeDarkLayer();
}

// ---- the pages ---------------------------------------------------------------------------

void GameMenuLayer::loadWorldMapLayer()
{
    // A map that is already built only has its icons refreshed.
    if (_worldMapLayer) {
        _worldMapLayer->refreshWorldMapFriendIcon();
        if (WorldMapScrollLayer* content = _worldMapLayer->getWorldMapScrollLayer()) content->refreshIcon();
        return;
    }
    log("loadWorldMapLayer start!");
    GameManager::sharedManager()->printCurrentTime();
    NodeLoaderLibrary* library = GameLayerFlowController::getLayerDefaultNodeLoaderLibrary();
    // The custom classes must be registered before the scene file is read, since the reader finds
    // their loaders by name.
    library->registerNodeLoader("WorldMapScrollLayer", WorldMapScrollLayerLoader::loader());
    library->registerNodeLoader("TowerSprite", TowerSpriteLoader::loader());
    library->registerNodeLoader("CCExtScrollView", CCExtScrollViewLoader::loader());
    _worldMapLayer = dynamic_cast<WorldMapLayer*>(GameLayerFlowController::loadCCBILayer(
        "WorldMapLayer.ccbi", "WorldMapLayer", library, WorldMapLayerLoader::loader()));
    if (!_worldMapLayer) {
        log("GameMenuLayer: WorldMapLayer.ccbi cannot be read; the hub has no world map");
        return;
    }
    _worldMapLayer->startUp();
    // Not parked, unlike the card room: showPage loads the map on demand and bringPagesIn places
    // it straight afterwards.
    addChild(_worldMapLayer.get(), kPageZ);
    GameManager::sharedManager()->printCurrentTime();
}

void GameMenuLayer::loadPlayerSettingLayer()
{
    if (_playerSettingLayer) {
        if (!_playerSettingLayer->isStarted()) _playerSettingLayer->startUp();
        return;
    }
    log("loadPlayerSettingLayer start!");
    GameManager::sharedManager()->printCurrentTime();
    _homeBackground = Sprite::create("player_setting/player_setting_home_bg.png");
    // Added before the room, and so drawn behind it at the same z-order.
    if (_homeBackground) addChild(_homeBackground.get(), kPageZ);
    NodeLoaderLibrary* library = GameLayerFlowController::getLayerDefaultNodeLoaderLibrary();
    library->registerNodeLoader("ItemTableLayer", ItemTableLayerLoader::loader());
    library->registerNodeLoader("ItemShortDesSprite", ItemShortDesSpriteLoader::loader());
    _playerSettingLayer = dynamic_cast<PlayerSettingLayer*>(GameLayerFlowController::loadCCBILayer(
        "PlayerSettingLayer.ccbi", "PlayerSettingLayer", library, PlayerSettingLayerLoader::loader()));
    if (!_playerSettingLayer) {
        log("GameMenuLayer: PlayerSettingLayer.ccbi cannot be read; the hub has no card room");
        return;
    }
    _playerSettingLayer->setupItemSprite();
    addChild(_playerSettingLayer.get(), kPageZ);
    // Stays out of sight until bringPagesIn moves it to the origin.
    _playerSettingLayer->setPosition(kParkingPoint);
}

void GameMenuLayer::loadPlayerInfoLayer()
{
    if (_gameMenu) return;
    _gameMenu = GameMenu::create();
    if (_gameMenu) addChild(_gameMenu.get(), kBarZ);
}

void GameMenuLayer::refreshPlayerInfoLayer()
{
    if (_gameMenu) _gameMenu->refreshAllData();
}

void GameMenuLayer::runUpdateLoop(float time)
{
    if (_gameMenu) _gameMenu->runUpdateLoop(time);
}

// ---- the card room's modes -------------------------------------------------------------------

void GameMenuLayer::backToLastPage()
{
    // Unlike the modes below, this request is not queued; on any other page it is dropped.
    if (_menuState == GameMenuState_PlayerSetting && _playerSettingLayer) _playerSettingLayer->backToLastPage();
}

void GameMenuLayer::startEquipItem() { runRoomMode(kRoomModeEquip); }
void GameMenuLayer::startUpgradeItem() { runRoomMode(kRoomModeUpgrade); }

void GameMenuLayer::runRoomMode(int mode)
{
    // _menuState already names the target during a fade, so this drops a request only when the hub
    // is neither on the room nor on its way there.
    if (_menuState != GameMenuState_PlayerSetting) return;
    // The room may still be parked behind the fade, not yet started: the mode waits for it.
    if (_switching || _currentPage != _playerSettingLayer.get()) {
        // There is one slot, so the last request wins: equip followed by upgrade during the same
        // fade leaves 3.
        _pendingRoomMode = mode;
        return;
    }
    if (_playerSettingLayer) _playerSettingLayer->swapLayer(mode);
}

void GameMenuLayer::applyPendingRoomMode()
{
    const int mode = _pendingRoomMode;
    // Cleared before the checks, so a mode that cannot be applied now does not surface at a later
    // switch.
    _pendingRoomMode = 0;
    if (mode == 0 || _menuState != GameMenuState_PlayerSetting || !_playerSettingLayer) return;
    if (_currentPage == _playerSettingLayer.get()) _playerSettingLayer->swapLayer(mode);
}

// ---- the tutorial's dark band ----------------------------------------------------------------

void GameMenuLayer::removeTutorialDarkLayers()
{
    if (_tutorialDarkTop) _tutorialDarkTop->removeFromParentAndCleanup(true);
    if (_tutorialDarkBottom) _tutorialDarkBottom->removeFromParentAndCleanup(true);
    _tutorialDarkTop = nullptr;
    _tutorialDarkBottom = nullptr;
}

LayerGradient* GameMenuLayer::addTutorialDarkLayer(const Color4B& top, const Color4B& bottom, float y, float height)
{
    const Size window = Director::getInstance()->getWinSize();
    LayerGradient* layer = LayerGradient::create(top, bottom);
    // y is the lower edge of the layer. The width comes from the window, not from the fixed screen
    // constants.
    layer->setContentSize(Size(window.width, height));
    layer->setPosition(Vec2(0, y));
    addChild(layer, kBarZ);
    // FadeIn raises the opacity from zero; without this the gradient would show at full strength
    // for a moment.
    layer->setOpacity(0);
    layer->runAction(FadeIn::create(kTutorialFade));
    return layer;
}

void GameMenuLayer::addDarkLayerForTutorial(int centreY, int halfHeight)
{
    // Removes the previous band first, so repeated calls do not stack gradients and darken the
    // screen further.
    removeTutorialDarkLayers();
    // A half height below 1 becomes 25, and the centre is raised until the band starts no lower
    // than the bottom edge. For centreY 10 and halfHeight 0 the band runs from 0 to 50: the lower
    // gradient has height 0 and the upper one starts at 50.
    if (halfHeight < 1) halfHeight = kDefaultHalfBand;
    if (centreY <= halfHeight) centreY = halfHeight;
    const float windowHeight = Director::getInstance()->getWinSize().height;
    const Color4B black(0, 0, 0, 255);
    const Color4B clear(0, 0, 0, 0);
    const float bandTop = static_cast<float>(centreY + halfHeight);
    // The colours are mirrored so that both gradients are clear next to the band and darken away
    // from it.
    _tutorialDarkTop = addTutorialDarkLayer(black, clear, bandTop, windowHeight - bandTop);
    _tutorialDarkBottom = addTutorialDarkLayer(clear, black, 0, static_cast<float>(centreY - halfHeight));
}

void GameMenuLayer::removeDarkLayerForTutorial()
{
    // Only fades the gradients. They stay attached, invisible, until the next
    // addDarkLayerForTutorial removes them or the hub goes away.
    if (_tutorialDarkTop) _tutorialDarkTop->runAction(FadeOut::create(kTutorialFade));
    if (_tutorialDarkBottom) _tutorialDarkBottom->runAction(FadeOut::create(kTutorialFade));
}

// ---- the bars ------------------------------------------------------------------------------

void GameMenuLayer::setEnableForTutorial(bool enabled)
{
    setTouchEnableForAllMenuSprite(this, enabled);
    if (_gameMenu) _gameMenu->setEnableForAllMainMenuItem(enabled);
}

void GameMenuLayer::setEnableForAllMainMenuItem(bool enabled)
{
    if (_gameMenu) _gameMenu->setEnableForAllMainMenuItem(enabled);
}

void GameMenuLayer::pressMailButton()
{
    // Takes the same route as a tap on the mail button. If that button was not built,
    // buttonPressed refuses the null sender.
    if (_gameMenu) _gameMenu->buttonPressed(_gameMenu->getItemMail());
}

bool GameMenuLayer::getTouchEnableState() const { return _gameMenu && _gameMenu->getTouchEnableState(); }

bool GameMenuLayer::isMainMenuLoaded() const
{
    // Answers from the flow controller's loaded state, not from what this hub has built.
    return GameLayerFlowController::sharedManager()->_loadedGameState == GameState_GameMenu;
}

void GameMenuLayer::disableAllMenuItemExcept(int number)
{
    if (!_gameMenu) return;
    // Everything is disabled first; in the reverse order the chosen button would be switched off
    // again. A number other than 0, 1 or 3 leaves them all disabled.
    _gameMenu->setEnableForAllMainMenuItem(false);
    _gameMenu->setEnableForSpecialMenuItem(number);
}

void GameMenuLayer::setMenuItemPriority()
{
    if (_gameMenu) _gameMenu->setItemPriority();
}

void GameMenuLayer::showGameMenuLayer() { showMenuBar(0); }
void GameMenuLayer::hideGameMenuLayer() { removeMenuBar(0); }

void GameMenuLayer::showMenuBar(float delay)
{
    if (_gameMenu) _gameMenu->showMenuBar(delay);
}

void GameMenuLayer::removeMenuBar(float delay)
{
    if (_gameMenu) _gameMenu->removeMenuBar(delay);
}

// Built in code, the hub has no timelines unless someone gave it some.
void GameMenuLayer::startGameMenuLayer()
{
    if (getAnimationManager()) runAnimations("Start", 0);
}

void GameMenuLayer::botMenuItemAction(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    auto* button = dynamic_cast<Node*>(sender);
    setDefaultTouchAnim(button);
    // The sound, the touch animation and the tutorial's unlock come before the checks below, so
    // they happen even when the tap leads to no switch.
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    // Refuses a sender that is not a node, a tap during a fade, and the page already recorded.
    if (!button || _switching || button->getTag() == _menuState) return;
    switchMenuLayer(button->getTag());
}

void GameMenuLayer::topMenuItemAction(Ref*) { SoundManager::sharedManager()->playsfx(SE_Click); }

void GameMenuLayer::popupFinishHide(RQPopup*)
{
    // The hub passes itself as delegate again, so when a popup taken from the queue hides, control
    // returns here for the next one.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(this, kPageZ, this);
}
