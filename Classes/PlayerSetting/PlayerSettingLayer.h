#pragma once
#include <array>
#include <string>

#include "Battle/Item.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "PlayerSetting/HeroCardScrollView.h"
#include "PlayerSetting/ItemSprite.h"
#include "PlayerSetting/LevelUpHeroAnimLayer.h"
#include "PlayerSetting/LevelUpHeroEventHandler.h"
#include "PlayerSetting/UpgradeAnimLayer.h"
#include "Popup/CustomTouchMenu.h"
#include "Popup/CustomTouchMenuDelegate.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/PlayerSettingEventHandler.h"
#include "UIBase/AnimExtLayer.h"
#include "UIElement/MZMenuItem.h"
#include "base/Array.h"
#include "base/Number.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/NodeLoadedListener.h"
#include "scenefile/SelectorResolver.h"
#include "widgets/ScrollViewDelegate.h"

class GameMenuLayer;
class HeroCard;
class HeroCardBoardSprite;
class Skill;
namespace engine {
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemImage;
class NodeLoader;
class Sprite;
class Touch;
}  // namespace engine

// The view the card room shows.
enum PlayerSettingLayerMode {
    PlayerSettingModeStat = 0,
    PlayerSettingModeEquip = 1,
    PlayerSettingModeEvolve = 2,
    PlayerSettingModeUpgrade = 3,
    PlayerSettingModeSell = 4,
    PlayerSettingModeHeroChange = 5,
};

// The card room's buttons, as setDisableAllButtonExcept names them.
enum MZMenuItemNumber {
    MenuItemNumberEquip = 0,
    MenuItemNumberEvolve = 1,
    MenuItemNumberUpgrade = 2,
    MenuItemNumberSell = 3,
    MenuItemNumberBackpackBack = 4,
    MenuItemNumberHeroRoom = 5,
    MenuItemNumberLevelUpHero = 6,
    MenuItemNumberBackpack = 7,
    MenuItemNumberSortCard = 8,
};

// The card room, the hub's page where the player looks after the hero and
// the owned cards, read from "PlayerSettingLayer.ccbi". It shows one of six
// views (the stats view with the team, team editing, evolution, upgrade,
// selling, the hero change view), slides its panels between them, pages and
// sorts the owned cards twenty to a page and takes its touches itself: a
// short touch on a cell is a tap for the mode, one held 0.2 s shows the
// card's detail. Every switch out of a card mode tells the server the team.
// The hub builds the room once (setupItemSprite), starts it on its first
// visit (startUp) and keeps it while the game menu is shown.
//
// One class, one file per concern: PlayerSettingLayer.cpp (construction,
// scene bindings, popups), ...StartUp (start-up, panels, buttons, lookups),
// ...Inventory, ...Team, ...Modes, ...Touch, and the actions of the card
// room's own modes: ...Upgrade, ...Evolution, ...Result (the board of an
// upgrade or evolution), ...Sell, ...Heroes, ...HeroLevelUp, ...Answers.
class PlayerSettingLayer : public AnimExtLayer,
                           public engine::SelectorResolver,
                           public engine::MemberAssigner,
                           public engine::NodeLoadedListener,
                           public engine::ScrollViewDelegate,
                           public RQPopupDelegate,
                           public LevelUpHeroEventHandler,
                           public PlayerSettingEventHandler,
                           public CustomTouchMenuDelegate {
public:
    static PlayerSettingLayer* create();
    PlayerSettingLayer();
    ~PlayerSettingLayer() override;
    bool init() override;

    // ==== building and start-up (PlayerSettingLayerStartUp.cpp) ====
    // Prepares the room the first time the hub shows the page.
    void startUp();
    bool isStarted() const { return roomStarted; }
    // Builds the card slots and the buttons made in code, once.
    void setupItemSprite();
    void setupCBFileItem();
    void refreshPlayerStatLayer();
    // Null: the selected hero.
    void refreshPlayerAvatarLayer(HeroCard* hero);
    void refresHeroChangeLayer(HeroCard* hero);
    void loadHeroChangeLayer();
    void loadEquipDevilCardLayer();
    void addClickLinsener();
    void loadUpgradeDevilCardLayer();
    void loadSellLayer();
    // Kinds 0 (equip), 1 (upgrade), 2 (evolve) take every card off sale.
    void clearEquipmentLayer(int kind);
    void clearSellLayer();
    void reorderLayerToSuitablePos();

    // ---- buttons
    void onButtonPressed(engine::Ref* sender);
    // The sort button: shows the sort popup.
    void buttonPressed(engine::Ref* sender);
    void setButtonVisible(bool visible);
    void setEnableAllButton(bool enabled);
    // All off, then the one named (an MZMenuItemNumber); other values leave all off.
    void setDisableAllButtonExcept(int which);

    // ---- card lookups (null when nothing fits)
    engine::Array* getEquipDevilCardItemSpriteArry() const;
    ItemSprite* getEquipDevilCardItemSpriteBySelectedPos(int pos) const;
    ItemSprite* getEquipDevilCardItemSpriteByUniqueID(int uniqueId) const;
    engine::Array* getUpgradeItemSpriteArry() const;
    ItemSprite* getEquipDevilCardItemSpriteByElementPos(int pos) const;
    engine::Array* getSellingItemSpriteArry() const;
    engine::Array* getSellingItemPriceLabelArry() const;
    // The inventory cell that shows the card.
    ItemSprite* getItemDevilCardByUniqueID(int uniqueId) const;
    // The cell tappable and white again, without the in-use marker.
    void setDevilCardItemSpriteEnableTouch(int uniqueId);
    // The cell untappable and grey; the marker (tag 10001) at the point when showMark.
    void setDevilCardItemSpriteDisableTouch(int uniqueId, bool showMark, const engine::Vec2& point);

    // ==== the inventory (PlayerSettingLayerInventory.cpp) ====
    // The sorted owned cards, from the cache while it is valid.
    engine::Array* getPlayerItemArray(bool reload);
    static bool checkArray(engine::Array* a, engine::Array* b);
    // A new array of the cards in the order of the current sort setting.
    engine::Array* sortObjectBySetting(engine::Array* list) const;
    void loadItemDevilCardLayer(bool reload);
    void setItemPageNumLabel();
    void setNextPage(engine::Ref* sender);
    void setPrevPage(engine::Ref* sender);

    // ==== the team (PlayerSettingLayerTeam.cpp) ====
    void equipSelectedItem();
    void unequipSelectedItemAction(engine::Ref* sender);
    void unequipSelectedItem(int slot);
    void setTalentSkillDetail(Skill* skill);
    void setTalentSkillDetailEmpty();
    void extendBagAction(engine::Ref* sender);
    void setMenuItemEnable(bool enabled);
    // Leaves the mode for the stats view once the server has the team.
    void backToLastPage(engine::Ref* sender = nullptr);
    void synchronizePlayerDevilDataCompleted();
    bool isBackRequested() const { return backRequested; }
    void setBackRequested(bool requested) { backRequested = requested; }

    // ==== the modes (PlayerSettingLayerModes.cpp) ====
    // A PlayerSettingLayerMode; refused while a panel still moves.
    void swapLayer(int mode);
    int getLayerMode() const { return settingMode; }
    void startEquipItem(engine::Ref* sender);
    void startEvolveItem(engine::Ref* sender);
    void startUpgradeItem(engine::Ref* sender);
    void startSellItem(engine::Ref* sender);
    void startHeroChange(engine::Ref* sender);
    void showStatLayerButton();
    void hideStatLayerButton();
    void showBackpackLayer();
    void hideBackpackLayer();
    void showStatLayerAtBot();
    void showStatLayerAtTop();
    void hideStatLayer();
    void showTableLayer();
    void hideTableLayer();
    void showHeroChangeLayer();
    void hideHeroChangeLayer();
    void zoomInPlayerAvatarLayer();
    void zoomOutPlayerAvatarLayer();
    void showUpgradeDevilCardLayer(bool evolve);
    void hideUpgradeDevilCardLayer();
    void showEvolutionSetting();
    void hideEvolutionSetting();
    void showSellLayer();
    void hideSellLayer();

    // ==== touch and the card detail (PlayerSettingLayerTouch.cpp) ====
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void enable(int tag) override;
    // The hold on an inventory cell: the card's detail overlay.
    void setFingerOnHoldAction();
    void loadEquipItemDetailDesLayer();
    void setEquipItemDetailDesLayerAnim(ItemSprite* sprite, engine::Node* panel, const engine::Vec2& base);
    void removeEquipItemDetailDesLayerWithAnim(const engine::Vec2& target);
    // The tutorial's hooks.
    void setEnableTableItem(bool flag, int cell);
    void setEnableAllTableItem(bool flag);
    void setEnableTableItemShowDetail(bool flag, int cell);
    void setEnableAllTableItemShowDetail(bool flag);
    void resetAllTableItem();
    void setTalentSkillFlash();
    void stopTalentSkillFlash();
    void setEnableHeroRoomItem();
    void setEnableLevelUpHeroItem(bool enabled);
    void setEnableHeroRoomBackItem();
    void setEnableBackPackItem();
    void setEnableBackBut();
    void setEnableSortCard();
    void setEnableUpgradeBut();
    void setEnableEvolveBut();
    void setEnableRunBut();

    // ==== the card-room actions (Upgrade, Evolution, Sell, Heroes .cpp) ====
    // Target and feeders cleared; their cells tappable again.
    void unequipUpgradingItem();
    void loadUpgradeLayer(bool evolve, bool reset);
    // Shown with the gold cost once three feeders are placed.
    void setUpgradeRunButton();
    void equipUpgradeItem();
    // The touched card into the lowest free feeder slot (slot 0 when all are taken).
    void equipElementItem();
    void unequipElementItem(int slot);
    // The target is at its maximum level with an evolution ahead.
    bool isUpgradingItemMaxLevel() const;
    void upgradeDevilCard();
    void unequipUpgradeItemAction(engine::Ref* sender);
    // The run button of the upgrade and the evolution: the confirmation.
    void upgradeDevilCardAction(engine::Ref* sender);
    void equipEvolutionItem();
    void unequipEvolutionItem();
    void evolveDevilCard();
    void devilEvolveCompleted(bool success, Item* oldCard, Item* newCard, engine::Array* elementIds) override;
    void evolutionDevilCardCompleted(Item* oldCard, Item* newCard, engine::Array* elementIds);
    int getEvolutionGold() const { return evolutionGold; }
    // The step records of the last upgrade (one per level the EXP went through).
    engine::Array* getUpgradeLevelSteps() const { return upgradeLevelSteps.get(); }
    // The touched card into the next sale slot (five at most).
    void equipSellItem(engine::Ref* sender = nullptr);
    // Off sale; the cards above close the gap.
    void unequipSellItem(Item* card);
    void unequipSellItemAction(engine::Ref* sender);
    // The sell button: the confirmation, when a card is marked.
    void sellItemAction(engine::Ref* sender);
    void sellItem();
    void changeHero(engine::Ref* sender);
    void unlockHero();
    void refreshHeroLayer(int heroType);
    void refreshPlayerStatLayerForHeroChange();
    void disableHeroCardScrollView();
    // The board of the pager whose hero type is the one given, or null.
    HeroCardBoardSprite* getHeroCardBoardSprite(int heroType) const;
    bool displayingUpgradeResult() const { return resultAnimRunning; }

    // ---- the result of an upgrade or an evolution (PlayerSettingLayerResult.cpp)
    // The next board step: one per level the EXP went through, then the end;
    // also the end of each EXP-bar animation.
    void setUpgradeResultBoard();
    // The EXP label follows the bar, again every 0.01 s while a step plays.
    void incredEXPCnt();
    // The HP, ATK and REC gains of the level the board has just reached.
    void setUpgradeResultBoardLevelUp();
    // The stat label rolls to the number in the text over 0.2 s.
    void setUpgradeHP(const char* value);
    void setUpgradeATK(const char* value);
    void setUpgradeREC(const char* value);

    // ---- the hero level-up (PlayerSettingLayerHeroLevelUp.cpp)
    // The level-up button: the confirmation, or the warning at level 50.
    void levelUpHeroAction(engine::Ref* sender);
    // The confirmation's OK: pays the friend points and sends the request.
    void levelUpHero();
    void levelUpHeroFinish();
    // The tutorial's polls: the result has been dismissed, the answer has come.
    bool isLevelUpHeroFinish() const { return !levelUpAnimPending; }
    bool isServerLevelUpHeroFinish() const { return !levelUpReplyPending; }

    // ---- the server client's answers (PlayerSettingLayerAnswers.cpp)
    Item* getCurUpgradingItem() const { return curUpgradingItem.get(); }
    // Keeps a counted reference to the card (null clears it).
    void setCurUpgradingItem(Item* item) { curUpgradingItem = item; }
    int getUpgradeEarnedExp() const { return upgradeEarnedExp; }
    void setUpgradeEarnedExp(int exp) { upgradeEarnedExp = exp; }
    // The upgraded card gains the earned EXP level by level (unless it was
    // ready to evolve), the upgrade ends and the records are saved.
    void upgradeDevilCardCompleted();
    void sellItemCompleted();
    void unlockHeroCompleted();
    // The shown hero goes one level up, the records are saved and the result shows.
    void levelUpHeroCompleted();
    // A failed or refused level-up ends the room's wait; others are logged.
    void handleRequestFailed(const std::string& actionKey) override;
    // The hero the room shows: its selected hero until the room shows another.
    int getShownHeroType() const;

    // ==== scene file, popups and other callbacks (PlayerSettingLayer.cpp) ====
    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;
    void levelUpHeroAnimCompleted() override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void scrollViewDidEndDecelerating(engine::ScrollView* view) override;

    engine::Array* getPlayerAvatarArry() const { return playerAvatarArry.get(); }
    void setPlayerAvatarArry(engine::Array* list) { playerAvatarArry = list; }
    UpgradeAnimLayer* getUpgradeAnimLayer() const { return upgradeAnimLayer.get(); }
    void setUpgradeAnimLayer(UpgradeAnimLayer* layer) { upgradeAnimLayer = layer; }
    engine::MenuItem* getFullScreenTouchItem() const { return fullScreenTouchItem.get(); }
    void setFullScreenTouchItem(engine::MenuItem* item) { fullScreenTouchItem = item; }
    CustomTouchMenu* getCustomTouchMenu() const { return customTouchMenu.get(); }
    void setCustomTouchMenu(CustomTouchMenu* menu) { customTouchMenu = menu; }
    ItemDetailLayer* getItemDesLayer() const { return itemDesLayer.get(); }
    void setItemDesLayer(ItemDetailLayer* layer) { itemDesLayer = layer; }
    LevelUpHeroAnimLayer* getLevelUpHeroAnimLayer() const { return levelUpHeroAnimLayer.get(); }
    void setLevelUpHeroAnimLayer(LevelUpHeroAnimLayer* layer) { levelUpHeroAnimLayer = layer; }
    HeroCardScrollView* getHeroCardScrollView() const { return heroCardScrollView.get(); }
    engine::Node* getHeroBoardContainer() const { return heroBoardContainer.get(); }
    Item* getSelectedItem() const { return selectedItem.get(); }
    void setSelectedItem(Item* item) { selectedItem = item; }
    ItemSprite* getSelectedEquipSlot() const { return selectedEquipSlot; }
    engine::Touch* getPendingTouch() const { return pendingTouch.get(); }
    engine::Array* getSortedItemArray() const { return sortedItemArray.get(); }

    // ==== the room's state ====
    int settingMode = PlayerSettingModeStat;
    int itemPageNum = 1;
    bool roomStarted = false;
    bool spritesBuilt = false;
    bool actionInProgress = false;
    bool backRequested = false;
    bool resultAnimRunning = false;

    engine::RefPtr<ItemSprite> equipSlotSprite1, equipSlotSprite2, equipSlotSprite3, equipSlotSprite4, equipSlotSprite5;
    engine::RefPtr<ItemSprite> upgradeTargetSprite, feederSprite1, feederSprite2, feederSprite3;
    engine::RefPtr<ItemSprite> evolutionResultSprite;
    engine::RefPtr<ItemSprite> sellItemSprite1, sellItemSprite2, sellItemSprite3, sellItemSprite4, sellItemSprite5;
    engine::RefPtr<MZMenuItem> equipButton, evolveButton, upgradeButton, sellButton, backpackButton, heroRoomButton;
    engine::RefPtr<MZMenuItem> changeHeroButton, levelUpHeroButton;

    // ---- scene-file members: layers, pictures, TrueType and bitmap labels, menus, image items, nodes
    engine::RefPtr<engine::Layer> heroChangeLayer, heroChangeTopLayer, heroChangeLeftLayer, heroChangeBotLayer;
    engine::RefPtr<engine::Layer> backpackLayer, playerAvatarLayer, itemTableLayer, itemDevilCardLayer;
    engine::RefPtr<engine::Layer> upgradeDevilCardLayer, itemSellLayer, playerStatLayer, statMenuItemLayer;
    engine::RefPtr<engine::Layer> equipDevilCardLayer;
    engine::RefPtr<engine::Sprite> heroDesBg, heroSelectedSprite, playerSprite, itemTableBg, upgradeBackground;
    engine::RefPtr<engine::Sprite> evolutionBackground, playerStatBG, playerIdBackgroundSprite;
    engine::RefPtr<engine::LabelTTF> heroCardLevelLabel, heroCardHPLabel, heroCardATKLabel, heroCardRECLabel;
    engine::RefPtr<engine::LabelTTF> itemPageNumLabel, runMenuItemLable, evolutionCostLabel, upgradeCostLabel, curGoldNum;
    engine::RefPtr<engine::LabelTTF> itemSellPriceLabel1, itemSellPriceLabel2, itemSellPriceLabel3, itemSellPriceLabel4;
    engine::RefPtr<engine::LabelTTF> itemSellPriceLabel5, currentGold, sellGold, inventorySpace;
    engine::RefPtr<engine::LabelTTF> playerHPLabel, playerCostLabel, playerHPRecoverLabel;
    engine::RefPtr<engine::LabelTTF> playerTalentSkillNameLabel, playerTalentSkillDesLabel, label_playerId;
    engine::RefPtr<engine::LabelTTF> label_attack_spade, label_attack_club, label_attack_diamond, label_attack_heart;
    engine::RefPtr<engine::LabelTTF> cardBoardPageNum, playerTotalAttackLabel;
    engine::RefPtr<engine::LabelBMFont> heroCardTitleLabel, heroCardSkillNameLabel, heroCardSkillCDLabel;
    engine::RefPtr<engine::LabelBMFont> heroCardSkillDesLabel, playerTitleLabel;
    engine::RefPtr<engine::LabelBMFont> devilCardLevelLabel1, devilCardLevelLabel2, devilCardLevelLabel3;
    engine::RefPtr<engine::LabelBMFont> devilCardLevelLabel4, devilCardLevelLabel5;
    engine::RefPtr<engine::Menu> changeHeroMenu, levelUpHeroMenu, equipItemMenu, evolveItemMenu, upgradeItemMenu;
    engine::RefPtr<engine::Menu> sellItemMenu, backpackMenu, heroChangeMenu;
    engine::RefPtr<engine::MenuItemImage> changeHeroBackButton, backpackBackMenuItem, SortCardButton;
    engine::RefPtr<engine::MenuItemImage> nextPageLeftBut, nextPageRightBut, runMenuItem;
    engine::RefPtr<engine::MenuItemImage> devilCard1MenuImage, devilCard2MenuImage, devilCard3MenuImage;
    engine::RefPtr<engine::MenuItemImage> devilCard4MenuImage, devilCard5MenuImage;
    engine::RefPtr<engine::Node> itemSellSpriteNode1, itemSellSpriteNode2, itemSellSpriteNode3, itemSellSpriteNode4;
    engine::RefPtr<engine::Node> itemSellSpriteNode5, backpackButNode, heroChangeButNode;

    // ---- layout (design points); every panel's shown place is (0, 0)
    static constexpr float kHeroTopHiddenY = 100;
    static constexpr float kHeroLeftHiddenX = -320;
    static constexpr float kHeroBottomHiddenY = -360;
    static constexpr float kBackpackHiddenY = -120;
    static constexpr float kTableHiddenY = -380;
    static constexpr float kPanelHiddenY = 240;
    static constexpr float kStatTopY = 272;
    static constexpr float kStatHiddenY = -300;
    static inline const engine::Vec2 kAvatarAsideAt{165, 330};
    static constexpr int kInUseMarkerTag = 10001;
    static constexpr float kHoldSeconds = 0.2f;
    // Team-slot menus: behind everything in the stats view, ahead of the popup blockers in equip mode.
    static constexpr int kMenuPriorityBehind = 128;
    static constexpr int kMenuPriorityAhead = -129;

private:
    // The hub that shows the room, or null when the room stands alone.
    GameMenuLayer* hub() const;
    // True while the hub shows the card-room page (a room without a hub counts as shown).
    bool isShownByHub() const;
    void dropPendingTouch();
    void clearSelectedEquipSlot();
    ItemSprite* inventoryCell(int index) const;
    std::vector<MZMenuItem*> allCodeButtons() const;
    std::vector<engine::MenuItem*> allButtons() const;
    // Touch steps.
    bool closeUpgradeResult();
    bool takeTeamSlotTouch();
    bool takeInventoryCellTouch();
    void actOnTap();
    // Inventory steps.
    void fillEmptyCell(ItemSprite* cell, int index);
    void fillDevilCardCell(ItemSprite* cell, Item* card);
    void fillElementCardCell(ItemSprite* cell, Item* card);
    void applyDevilCellRules(ItemSprite* cell, Item* card);
    bool elementCellDisabled(const ItemSprite* cell, Item* card) const;
    void showPageButtons();
    // Team steps.
    ItemSprite* targetSlotForEquip(int& slot);
    bool isRefusedByCost(Item* displaced) const;
    void showCostRefusal();
    void showCardInSlot(ItemSprite* slot, Item* card);
    // Mode steps.
    bool anyPanelMoving() const;
    void leaveMode(int mode, int next);
    void enterMode(int mode);
    void sendDeckSync();
    void bounce(engine::Node* node, float up, float rest);
    void fadeNodeTree(engine::Node* node, bool in, float seconds);
    // Sale steps.
    void landOnSale(ItemSprite* sprite, Item* card);
    // Upgrade and evolution steps.
    ItemSprite* feederSlot(int slot) const;
    void shrinkDetailInto(ItemSprite* slot);
    void greyOutCell(Item* card);
    void showEvolutionChoice(Item* card);
    float timeLeftOfPanelSequence() const;
    // The panel as the closed result leaves it: the target, no feeders.
    void redrawPanelAfterResult();
    // Result steps: null (and the room goes on) when the file cannot be read.
    UpgradeAnimLayer* openResultLayer(const char* file, const char* className, engine::NodeLoader* loader);
    void fillResultBoard(UpgradeAnimLayer* layer, Item* card, const std::string& art);
    void makeExpBar(UpgradeAnimLayer* layer);
    void showUpgradeResult(Item* target);
    void showEvolutionResult(Item* newCard, const std::array<int, 3>& elementIds);
    void playResultStep();
    void flashLevelUp(UpgradeAnimLayer* layer);
    void fillExpBar(UpgradeAnimLayer* layer, float percentage);
    void endUpgradeSteps();
    void finishResultBoard();
    // Hero level-up steps.
    LevelUpHeroAnimLayer* openLevelUpResult(int heroType);
    void levelUpFailed();

    engine::RefPtr<Item> selectedItem;
    ItemSprite* touchedItemSprite = nullptr;  // not owned: one of the room's cells or slots
    ItemSprite* selectedEquipSlot = nullptr;  // not owned: one of the team slots, which the room keeps
    engine::RefPtr<engine::Touch> pendingTouch;
    engine::Vec2 touchBeganPoint;
    engine::RefPtr<Item> curUpgradingItem;
    int upgradeEarnedExp = 0;
    int evolutionGold = 0;
    bool targetWasReadyToEvolve = false;
    engine::RefPtr<engine::Array> upgradeFeederArray;
    engine::RefPtr<engine::Array> upgradeLevelSteps;
    int shownHeroType = 0;  // 0: the selected hero
    HeroCard* levellingHero = nullptr;  // not owned: the hero whose level-up was asked for last
    bool levelUpAnimPending = false;
    bool levelUpReplyPending = false;
    engine::RefPtr<engine::Layer> heroBoardContainer;
    engine::RefPtr<HeroCardScrollView> heroCardScrollView;
    engine::RefPtr<LevelUpHeroAnimLayer> levelUpHeroAnimLayer;  // while shown
    engine::RefPtr<UpgradeAnimLayer> upgradeAnimLayer;          // while shown
    engine::RefPtr<CustomTouchMenu> customTouchMenu;
    engine::RefPtr<ItemDetailLayer> itemDesLayer;
    engine::RefPtr<engine::MenuItem> fullScreenTouchItem;
    engine::RefPtr<engine::Array> playerAvatarArry;
    // The inventory's cache: the owned list at the last sort, its sorted copy and the setting used.
    engine::RefPtr<engine::Array> ownedItemCopy;
    engine::RefPtr<engine::Array> sortedItemArray;
    engine::RefPtr<engine::Integer> sortKeySnapshot;
};
