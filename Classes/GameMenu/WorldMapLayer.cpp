/*
 * Runs the scrolling tower map: it shows each tower's state, lays tap areas over the reachable
 * ones and turns a tap into a level detail popup. The scene reader must bind the scroll view
 * before startUp(), which prepares the content and calls reloadMap(). That method rebuilds the
 * view from GameManager's selected level, progress level and opened level count, and swapMap()
 * runs it again for the other map. Popups report back through popupFinishShow() and
 * popupFinishHide(), while the all-done and coming-soon notices wait in a single slot until
 * update() shows them.
 */
#include "GameMenu/WorldMapLayer.h"

#include <cstdio>
#include <cstring>

#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "GameMenu/AllDonePopup.h"
#include "GameMenu/ComingSoonPopup.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/TowerSprite.h"
#include "GameMenu/WorldMapScrollLayer.h"
#include "GamePopupManager.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/LevelDetailPopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "UIBase/SceneMember.h"
#include "UIElement/CCExtScrollView.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const char* const kSource = "Classes/GameMenu/WorldMapLayer";
constexpr int kButtonZ = 1;
constexpr int kButtonMenuPriority = -127;
constexpr int kSwapMenuTag = -1;
// The swap menu keeps the menu's usual place, the centre of the design screen.
const Vec2 kSwapMenuPosition(160, 284);
const Vec2 kSwapButtonUp(10, 6900);
const Vec2 kSwapButtonDown(-110, -80);
constexpr float kLevelButtonScale = 1.2f;
constexpr int kStoredPopupFrame = 2;

GameManager* game() { return GameManager::sharedManager(); }
int openedLevels() { return game()->getSystemData()->openedLevelCount; }

Sprite* frameSprite(const char* name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : Sprite::create();
}
}  // namespace

WorldMapLayer* WorldMapLayer::create() { return createAutoreleased<WorldMapLayer>(); }

WorldMapLayer::WorldMapLayer() { preloadSpriteSheet("worldmap.plist"); }

WorldMapLayer::~WorldMapLayer()
{
    // Unregistering comes first, so the layer is no longer listed as a delegate while its fields
    // are being dropped.
    ServerManager::removeFbProfileEventDelegate(this);
    _storedPopup = nullptr;
    _mapScrollView = nullptr;
    _levelButtons = nullptr;
    _pendingFriendIcons = nullptr;
}

bool WorldMapLayer::init() { return Layer::init(); }

// The pattern repeats after 17 towers: 4, 8, 12 and 16 are bosses, 17 is a big boss, and 21 is a
// boss again because 21 % 17 is 4. The test for 17 must come first, since a remainder of 0 would
// also pass the test for 4.
int WorldMapLayer::towerTypeOf(int tower)
{
    if (tower % 17 == 0) return TowerType_BigBoss;
    if ((tower % 17) % 4 == 0) return TowerType_Boss;
    return TowerType_Normal;
}

TowerSprite* WorldMapLayer::getTowerSpriteByTag(int level) const
{
    Layer* towers = _scrollContent ? _scrollContent->getTowerSpriteLayer() : nullptr;
    if (!towers) return nullptr;
    int tag = level;
    // Levels past the first map reuse the same tower sprites. The level is first limited to the
    // opened count, then wrapped: kTowerCount + 1 becomes tag 1.
    if (level > kTowerCount) {
        const int opened = openedLevels();
        const int clamped = level >= opened ? opened : level;
        // Subtracting 1 before the modulo and adding it back keeps a multiple of kTowerCount on
        // the last tower instead of on tag 0.
        tag = ((clamped - 1) % kTowerCount) + 1;
    }
    return dynamic_cast<TowerSprite*>(towers->getChildByTag(tag));
}

Sprite* WorldMapLayer::avatar() const { return _scrollContent ? _scrollContent->getPlayerAvatarNode() : nullptr; }

// ---- start and layout ---------------------------------------------------------------

void WorldMapLayer::startUp()
{
    setTouchPriority(2);
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    // Created before the layout, because addLevelButton() adds to it without a null check.
    _levelButtons = Array::create();
    if (!_mapScrollView) {
        log("WorldMapLayer::startUp: the page has no map scroll view");
        return;
    }
    // The cast gives null when the container is of another class, so later uses of _scrollContent
    // test it first.
    _scrollContent = dynamic_cast<WorldMapScrollLayer*>(_mapScrollView->getContainer());
    _mapScrollView->setBounceable(false);
    _mapScrollView->setPagingEnabled(false);
    _mapScrollView->setDecelerationRate(0.95f);
    _mapScrollView->setDecelerationStopDistance(0.7f);
    // Moves the map behind sibling nodes with a z order of 0 or more.
    if (_mapScrollView->getParent()) _mapScrollView->getParent()->reorderChild(_mapScrollView.get(), -1);
    addSwapButtons();
    if (Sprite* a = avatar()) a->setAnchorPoint(Vec2(0.5f, 0));
    if (_scrollContent) _scrollContent->startUp();
    _mapScrollView->setContentSize(Size(320, kMapHeight));
    // Level kTowerCount still belongs to the first map; the next one starts the second.
    _isSecondMap = game()->_curLevel > kTowerCount;
    reloadMap();
    // The swap menu is visible only when progress has passed kTowerCount, so this notice needs a
    // player who is beyond the first map while its last tower is still selected.
    if (_swapMenu && _swapMenu->isVisible() && !_isSecondMap && game()->_curLevel == kTowerCount)
        storePopup(AllDonePopup::create());
}

void WorldMapLayer::addSwapButtons()
{
    Node* content = _mapScrollView->getContainer();
    if (!content) return;
    auto makeButton = [this](const Vec2& at) {
        MenuItemSprite* item =
            MenuItemSprite::create(frameSprite("worldmap_button_shadow.png"), nullptr, this, sel_menu(WorldMapLayer::swapMap));
        item->setPosition(at);
        return item;
    };
    // Both buttons call swapMap() and sit in one menu. Their places are offsets from the menu's,
    // so in the content they are at (170, 7184) and (50, 204), far apart along the map.
    _swapMenu = Menu::createWithItems({makeButton(kSwapButtonUp), makeButton(kSwapButtonDown)});
    _swapMenu->setPosition(kSwapMenuPosition);
    _swapMenu->setTouchPriority(kButtonMenuPriority);
    _swapMenu->setVisible(game()->_progressLevel > kTowerCount);
    // The negative tag keeps this menu outside the range that clearLevelButtons() removes.
    content->addChild(_swapMenu, kButtonZ, kSwapMenuTag);
}

void WorldMapLayer::reloadMap()
{
    // The old tap areas go first; otherwise each reload would stack another set over the towers.
    clearLevelButtons();
    if (_scrollContent && _scrollContent->getShadowLayer()) _scrollContent->getShadowLayer()->setVisible(_isSecondMap);
    for (int tower = 1; tower <= kTowerCount; ++tower) layOutTower(tower);
    refreshWorldMapFriendIcon();
    // At progress 1 the scroll offset is left as it is.
    if (game()->_progressLevel > 1) scrollToSelectedLevel();
    setPlayerAvatarPos();
    // While the game state is still InGame, the player is coming back from a level and the avatar
    // is shown leaving the tower. This branch does not mark the map ready itself; the other one
    // does so at once.
    if (game()->_curGameState == GameState_InGame) {
        setPlayerAvatarLeaveTowerAnim();
    } else {
        setPlayerAvatarIdleAnim();
        setTowerPopUpAnimFinished();
    }
}

void WorldMapLayer::clearLevelButtons()
{
    Node* content = _mapScrollView ? _mapScrollView->getContainer() : nullptr;
    if (content) {
        const int opened = openedLevels();
        // Works on a copy of the list, because removing a child changes the content's own list
        // during the loop.
        const std::vector<Node*> children = content->getChildren();
        for (Node* child : children) {
            // Level menus carry their level number as tag, so this range selects them.
            if (child->getTag() >= 1 && child->getTag() <= opened) child->removeFromParentAndCleanup(true);
        }
    }
    // The items must leave this list along with their menus, or setMenuItemEnable() could find a
    // button from the previous layout.
    if (_levelButtons) _levelButtons->removeAllObjects();
}

void WorldMapLayer::layOutTower(int index)
{
    TowerSprite* tower = getTowerSpriteByTag(index);
    if (!tower) return;
    const int level = levelOfTower(index);
    // Towers whose level is not opened yet are hidden, not shown as locked.
    if (level > openedLevels()) {
        tower->setVisible(false);
        return;
    }
    tower->setVisible(true);
    // The type depends on the tower's place and not on its level, so both maps share one pattern.
    // It is set before setTowerIconSprite(), which reads it.
    tower->setTowerType(towerTypeOf(index));
    const int progress = game()->_progressLevel;
    int status = TowerSpriteStatus_Lock;
    // With progress 5, levels 1 to 4 are unlocked, 5 is current, and 6 onwards stay locked and get
    // no tap area.
    if (level <= progress) {
        addLevelButton(tower, level);
        status = level == progress ? TowerSpriteStatus_Current : TowerSpriteStatus_Unlock;
    }
    tower->setTowerIconSprite(status);
    if (LabelBMFont* label = tower->getLevelLabel()) {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", level);
        label->setString(text);
    }
}

void WorldMapLayer::addLevelButton(TowerSprite* tower, int level)
{
    Node* content = _mapScrollView ? _mapScrollView->getContainer() : nullptr;
    if (!content) return;
    MenuItemSprite* item = MenuItemSprite::create(frameSprite("worldmap_normal_current.png"),
                                                  frameSprite("worldmap_normal_current.png"), this,
                                                  sel_menu(WorldMapLayer::loadLevelDetailLayer));
    // An invisible tap area over the tower.
    item->setCascadeOpacityEnabled(true);
    item->setOpacity(0);
    // loadLevelDetailLayer() reads the level from the item's tag, while clearLevelButtons() goes
    // by the menu's tag, so both need the number.
    item->setTag(level);
    item->setScale(kLevelButtonScale);
    Menu* menu = Menu::createWithItems({item});
    menu->setAnchorPoint(Vec2(0.5f, 0));
    // Raises the tap area by half the tower's height: 40 points for a tower 80 high.
    menu->setPosition(tower->getPosition() + Vec2(0, tower->getContentSize().height / 2));
    menu->setTag(level);
    content->addChild(menu, kButtonZ, level);
    menu->setTouchPriority(kButtonMenuPriority);
    _levelButtons->addObject(item);
}

void WorldMapLayer::scrollToSelectedLevel()
{
    TowerSprite* tower = getTowerSpriteByTag(game()->_curLevel);
    if (!tower || !_mapScrollView) return;
    // The offset is negative because the content moves down to reveal higher places. For a tower
    // at 1000 and a margin of, say, 200 it is -800, which leaves the tower 200 above the view's
    // lower edge.
    _mapScrollView->setContentOffset(Vec2(0, -(tower->getPositionY() - kScrollMargin)), false);
}

void WorldMapLayer::swapMap(Ref*)
{
    _isSecondMap = !_isSecondMap;
    const int progress = game()->_progressLevel;
    // The second map's selected level is the progress tower's number, as the
    // first map numbers it; kept so, whatever the second map calls it.
    if (_isSecondMap) {
        // Progress kTowerCount + 5 selects 5 here.
        game()->_curLevel = ((progress - 1) % kTowerCount) + 1;
    } else {
        // This is the smaller of progress and kTowerCount. As the swap buttons appear only beyond
        // the first map, going back normally selects its last tower.
        game()->_curLevel = progress <= kTowerCount - 1 ? progress : kTowerCount;
    }
    reloadMap();
}

// ---- taps and actions -----------------------------------------------------------------

void WorldMapLayer::loadLevelDetailLayer(Ref* sender)
{
    // A touch that moved the map is a scroll and not a tap, so it does nothing, not even the click
    // sound.
    if (_mapScrollView && _mapScrollView->getIsScrollViewMoved()) return;
    SoundManager::sharedManager()->playsfx(SE_Click);
    // Taps wait until setTowerPopUpAnimFinished() has marked the map ready, and are ignored while
    // the avatar is walking.
    if (!_isMapReady || _isAvatarWalking) return;
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    auto* button = dynamic_cast<Node*>(sender);
    const int level = button ? button->getTag() : 0;
    setDefaultTouchAnim(getTowerSpriteByTag(level));
    GameManager* manager = game();
    // Level and game kind are stored before setLevelKey() and before the popup is created, so both
    // work with the level just tapped.
    manager->_curLevel = level;
    manager->_isDungeonGame = false;
    manager->setLevelKey();
    // Stops a second tap from opening another popup while the first is still appearing;
    // popupFinishShow() lifts the guard. The tapped level has already been stored by then.
    if (_levelDetailGuard) return;
    _levelDetailGuard = true;
    GamePopupManager::sharedInstance()->showPopup(LevelDetailPopup::create(), nullptr, getParent(), 10, this);
    setPlayerAvatarPos();
}

void WorldMapLayer::confirmButtonAction(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    GameManager* manager = game();
    // The backpack is checked before any energy is taken, so a full one costs nothing. The next
    // condition does the deduction itself, and its result decides between entering the tower and
    // offering to restore energy.
    if (manager->isBackpackFull()) {
        showNoticeOnParent(InsufficientInventoryNoticePopup::create());
    } else if (manager->deductPlayerSTA(manager->getLevelRequireSTA())) {
        if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) {
            // The main menu is switched off before the avatar's entry starts, so its buttons
            // cannot interrupt it.
            hub->setEnableForAllMainMenuItem(false);
            hub->reloadSTALabel();
        }
        setPlayerAvatarEnterTowerAnim(false);
    } else {
        showNoticeOnParent(RestoreEnergyNoticePopup::create(false));
    }
    // Saves whichever branch ran, including the energy just deducted.
    RecordStoreManager::sharedManager()->save();
}

void WorldMapLayer::showNoticeOnParent(RQPopup* popup)
{
    // The notice goes on the parent, not on this layer, at this layer's z order.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), this);
}

void WorldMapLayer::backToMap(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (_mapScrollView) _mapScrollView->setTouchEnabled(true);
    setTouchEnableForAllMenuSprite(this, true);
}

void WorldMapLayer::loadInGameLayer(Ref*)
{
    log("loadInGameLayer");
    GameLayerFlowController::sharedManager()->switchState(GameState_InGame);
}

void WorldMapLayer::loadMainMenuLayer(Ref*)
{
    if (_isAvatarWalking) return;
    GameLayerFlowController::sharedManager()->switchState(GameState_MainMenu);
}

void WorldMapLayer::setTowerPopUpAnimFinished()
{
    _isMapReady = true;
    SystemData* system = game()->getSystemData();
    // Progress one above the opened count means that all opened levels are done: with 34 opened,
    // that is 35. In other cases the flag is cleared, so the notice can appear again after more
    // levels open and are finished.
    if (game()->_progressLevel != system->openedLevelCount + 1) {
        system->comingSoonShown = false;
        RecordStoreManager::sharedManager()->save();
        return;
    }
    if (system->comingSoonShown) return;
    // The flag is set and saved before the popup is queued, so a restart does not repeat the
    // notice.
    system->comingSoonShown = true;
    RecordStoreManager::sharedManager()->save();
    storePopup(ComingSoonPopup::create());
}

// ---- the stored popup -----------------------------------------------------------------

void WorldMapLayer::storePopup(RQPopup* popup)
{
    // Restarting the count gives a newly stored popup its full wait. There is one slot, not a
    // queue.
    _frameCounter = 0;
    setStoredPopup(popup);
    scheduleUpdate();
}

void WorldMapLayer::update(float)
{
    // The first update counts 1 and returns; the second reaches 2, stops the updates and shows the
    // popup.
    if (++_frameCounter < kStoredPopupFrame) return;
    unscheduleUpdate();
    showStoredPopup();
}

void WorldMapLayer::showStoredPopup()
{
    // The local reference keeps the popup alive while the slot is emptied. Emptying it before the
    // show leaves the slot free for whatever the show triggers.
    RefPtr<RQPopup> popup = _storedPopup;
    if (!popup) return;
    setStoredPopup(nullptr);
    GamePopupManager::sharedInstance()->showPopup(popup.get(), nullptr, this, getZOrder() + 1, this);
}

// ---- popup callbacks and tutorial hooks ----------------------------------------------------

void WorldMapLayer::popupFinishShow(RQPopup* popup)
{
    if (dynamic_cast<LevelDetailPopup*>(popup)) _levelDetailGuard = false;
}

void WorldMapLayer::popupFinishHide(RQPopup*)
{
    // Runs after any popup reported to this layer has hidden, and asks for the next one waiting
    // for the parent.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder(), this);
}

void WorldMapLayer::setEnableForAllMenuItem(bool enabled)
{
    setTouchEnableForAllMenuSprite(this, enabled);
    setTouchEnableForAllMenuSprite(_mapScrollView.get(), enabled);
}

void WorldMapLayer::setMenuItemEnable(int level, bool enabled)
{
    // The list is null until startUp() has run. A level without a tap area, such as a locked one,
    // leaves nothing changed.
    if (!_levelButtons) return;
    for (Ref* object : *_levelButtons) {
        auto* item = dynamic_cast<MenuItem*>(object);
        if (item && item->getTag() == level) {
            item->setEnabled(enabled);
            return;
        }
    }
}

void WorldMapLayer::setScrollEnable(bool enabled)
{
    if (_mapScrollView) _mapScrollView->setTouchEnabled(enabled);
}

// ---- scene-file bindings ------------------------------------------------------------------

SEL_MenuHandler WorldMapLayer::onResolveMenuItemSelector(Ref* target, const char* name)
{
    // These names must match the ones in the scene file; an unknown name or another target
    // resolves to no handler.
    if (target != this || !name) return nullptr;
    if (std::strcmp(name, "loadInGameLayer") == 0) return sel_menu(WorldMapLayer::loadInGameLayer);
    if (std::strcmp(name, "loadMainMenuLayer") == 0) return sel_menu(WorldMapLayer::loadMainMenuLayer);
    if (std::strcmp(name, "backToMap") == 0) return sel_menu(WorldMapLayer::backToMap);
    if (std::strcmp(name, "confirmButtonAction") == 0) return sel_menu(WorldMapLayer::confirmButtonAction);
    return nullptr;
}

SEL_ControlHandler WorldMapLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool WorldMapLayer::onAssignCCBMemberVariable(Ref* target, const char* name, Node* node)
{
    // The scroll view is the one member taken here, and without it startUp() logs a message and
    // lays out no map.
    if (target != this || !name || std::strcmp(name, "mapScrollView") != 0) return false;
    assignSceneMember(_mapScrollView, node, kSource, __LINE__);
    return true;
}
