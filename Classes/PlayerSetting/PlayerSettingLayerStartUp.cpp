// PlayerSettingLayer: building the card slots and buttons, the start-up, the
// stats panel, the team and sale slots, the buttons' enabling and the card
// lookups.
#include <algorithm>

#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/SortCardPopup.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Slots are numbered 0 to 4, and the same number serves as a sprite's tag, its place in the getter
// lists and the selected position passed to GameManager.
constexpr int kTeamSlots = 5;
// Twenty cells in four rows make five columns, the 5 written out in setupItemSprite.
// PlayerSettingLayerTouch.cpp keeps its own kCellCount, which has to stay equal to this one or its
// loops would miss cells.
constexpr int kCellCount = 20;
constexpr int kCellRows = 4;
constexpr int kSaleSlots = 5;
constexpr float kTintSeconds = 0.01f;
constexpr const char* kInUseMarker = "backpack/player_setting_board_inuse.png";

// A null label is skipped, so callers can pass their members unchecked.
void setText(LabelTTF* label, const std::string& text)
{
    if (label) label->setString(text);
}

void setText(LabelBMFont* label, const std::string& text)
{
    if (label) label->setString(text);
}

// The face and each of its children tinted to the grey level over 0.01 s.
void tintFace(ItemSprite* cell, uint8_t level)
{
    // Both the cell and its face may be absent, and then nothing is tinted. Other children of the
    // cell, such as the in-use marker, are outside the face and keep their colour.
    if (!cell || !cell->faceSprite) return;
    cell->faceSprite->runAction(TintTo::create(kTintSeconds, level, level, level));
    for (Node* child : cell->faceSprite->getChildren()) child->runAction(TintTo::create(kTintSeconds, level, level, level));
}

// The callback is fixed to onButtonPressed, which recognises a button by comparing pointers. The
// caller therefore has to store the returned button in the member compared there, or a press would
// do nothing. The result is null if the button cannot be created.
MZMenuItem* mainMenuButton(PlayerSettingLayer* room, const char* icon, float nodeScale, Menu* menu)
{
    MZMenuItem* button = MZMenuItem::create(MZMenuItemType_MainMenu, room,
                                            static_cast<SEL_MenuHandler>(&PlayerSettingLayer::onButtonPressed), 0.8f, 0.8f);
    if (!button) return nullptr;
    // A missing icon frame leaves the button usable without a picture.
    if (Sprite* picture = Sprite::createWithSpriteFrameName(icon)) button->addIcon(picture);
    button->setPosition(Vec2(0, 0));
    button->setScale(nodeScale);
    if (menu) menu->addChild(button);
    return button;
}

// Unlike mainMenuButton this takes the callback as a parameter, because the change-hero button
// goes straight to changeHero instead of through onButtonPressed.
MZMenuItem* heroButton(PlayerSettingLayer* room, SEL_MenuHandler callback, float scaleX, const char* text, Menu* menu)
{
    MZMenuItem* button = MZMenuItem::create(MZMenuItemType_LongGreen, room, callback, scaleX, 0.8f);
    if (!button) return nullptr;
    button->setLabelText(text, 18);
    if (menu) menu->addChild(button);
    return button;
}
}  // namespace

// ---- building ----------------------------------------------------------------------------------

void PlayerSettingLayer::setupItemSprite()
{
    // A second run would add another set of slots and buttons over the first, so the flag makes
    // later calls return at once.
    if (spritesBuilt) return;
    GameManager* game = GameManager::sharedManager();
    // Pointers to the members let the loop fill them in slot order.
    RefPtr<ItemSprite>* team[kTeamSlots] = {&equipSlotSprite1, &equipSlotSprite2, &equipSlotSprite3, &equipSlotSprite4,
                                            &equipSlotSprite5};
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        *team[slot] = ItemSprite::create();
        ItemSprite* sprite = team[slot]->get();
        sprite->setEmptySlot();
        // The tag is the slot number. targetSlotForEquip and unequipSelectedItemAction read it
        // back as a team position, so it must match the place in the array.
        sprite->setTag(slot);
        // Slot 0, the leader, stands at full size and the other four at 0.8.
        sprite->setScale(slot == 0 ? 1 : 0.8f);
        if (equipDevilCardLayer) equipDevilCardLayer->addChild(sprite);
    }
    equipSlotSprite1->setPosition(Vec2(56, 229));
    equipSlotSprite2->setPosition(Vec2(111, 244));
    // The content size does not include the node's scale, so the 0.8 is applied here before the
    // gap of 15.1 is added. With a width of 50 the step is 55.1, and slots 2, 3 and 4 land at x
    // 167.1, 222.2 and 277.3.
    const float step = equipSlotSprite2->getContentSize().width * 0.8f + 15.1f;
    for (int slot = 2; slot < kTeamSlots; ++slot) team[slot]->get()->setPosition(Vec2((slot - 1) * step + 112, 244));

    for (int i = 0; i < kCellCount && itemDevilCardLayer; ++i) {
        // An old cell with the same tag has to go first, since inventoryCell finds cells by tag
        // and could otherwise return the stale one.
        itemDevilCardLayer->removeChildByTag(i, true);
        ItemSprite* cell = ItemSprite::create();
        cell->setTag(i);
        // Columns are 54 apart and rows 68 apart, counted from the top left. Cell 7 is column 2 of
        // row 1, so it stands at x 52 + 108 = 160 and y 312 - 68 = 244.
        cell->setPosition(Vec2(52 + 54 * (i % 5), 312 - 68 * (i / 5)));
        // A small card is taller than the rows are apart: each row draws over
        // the top of the row below, so the level label at a card's foot stays seen.
        itemDevilCardLayer->addChild(cell, kCellRows - 1 - i / 5);
    }

    // The upgrade panel's slots stand on the lower left corner of its background.
    Vec2 corner;
    // Without a background the width stays 0 and the corner stays at the origin, so the slots are
    // still created, just placed from there.
    float panelWidth = 0;
    if (upgradeBackground) {
        panelWidth = upgradeBackground->getContentSize().width;
        // Taking half the size off the position gives the lower left corner, which holds as long
        // as the background is anchored at its centre.
        corner = upgradeBackground->getPosition() -
                 Vec2(panelWidth / 2, upgradeBackground->getContentSize().height / 2);
    }
    upgradeTargetSprite = ItemSprite::create();
    upgradeTargetSprite->setEmptySlot();
    upgradeTargetSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    upgradeTargetSprite->setPosition(corner + Vec2(panelWidth / 2, 172.5f));
    RefPtr<ItemSprite>* feeders[3] = {&feederSprite1, &feederSprite2, &feederSprite3};
    const float feederX[3] = {96, 161, 220};
    for (int i = 0; i < 3; ++i) {
        *feeders[i] = ItemSprite::create();
        feeders[i]->get()->setEmptySlot();
        // The three feeders share tag 0, so they can't be told apart by tag;
        // getEquipDevilCardItemSpriteByElementPos goes by their order in the list instead.
        feeders[i]->get()->setTag(0);
        feeders[i]->get()->setPosition(corner + Vec2(feederX[i], 66));
    }
    if (upgradeDevilCardLayer) {
        upgradeDevilCardLayer->addChild(upgradeTargetSprite.get());
        for (auto* feeder : feeders) upgradeDevilCardLayer->addChild(feeder->get());
    }
    evolutionResultSprite = ItemSprite::create();
    // This sprite is a child of the evolution background, so its position is local and the corner
    // is not added. The width still comes from the upgrade background: 300 would give x = 252.
    evolutionResultSprite->setPosition(Vec2(panelWidth / 6 * 5 + 2, 172.5f));
    if (evolutionBackground) evolutionBackground->addChild(evolutionResultSprite.get());

    RefPtr<ItemSprite>* sale[kSaleSlots] = {&sellItemSprite1, &sellItemSprite2, &sellItemSprite3, &sellItemSprite4,
                                            &sellItemSprite5};
    // Every sale sprite has its own parent node, which does the real spacing. The sprites
    // themselves differ by one unit in x, from -2 to 2. A missing parent leaves its sprite out of
    // the scene.
    Node* saleParents[kSaleSlots] = {itemSellSpriteNode1.get(), itemSellSpriteNode2.get(), itemSellSpriteNode3.get(),
                                     itemSellSpriteNode4.get(), itemSellSpriteNode5.get()};
    for (int i = 0; i < kSaleSlots; ++i) {
        *sale[i] = ItemSprite::create();
        sale[i]->get()->setPosition(Vec2(static_cast<float>(i - 2), 6));
        if (saleParents[i]) saleParents[i]->addChild(sale[i]->get());
    }

    equipButton = mainMenuButton(this, "home/icon_team_setting.png", 0.8f, equipItemMenu.get());
    evolveButton = mainMenuButton(this, "home/icon_devil_evolution.png", 0.8f, evolveItemMenu.get());
    upgradeButton = mainMenuButton(this, "home/icon_devil_level_up.png", 0.8f, upgradeItemMenu.get());
    sellButton = mainMenuButton(this, "home/icon_sell_devil.png", 0.8f, sellItemMenu.get());
    spritesBuilt = true;
    backpackButton = mainMenuButton(this, "home/icon_backpack.png", 1, backpackMenu.get());
    heroRoomButton = mainMenuButton(this, "home/icon_hero.png", 1, heroChangeMenu.get());
    levelUpHeroButton = heroButton(this, static_cast<SEL_MenuHandler>(&PlayerSettingLayer::onButtonPressed), 0.6f, "升級",
                                   levelUpHeroMenu.get());
    // This button has its own callback, so onButtonPressed has no branch for it.
    changeHeroButton = heroButton(this, static_cast<SEL_MenuHandler>(&PlayerSettingLayer::changeHero), 0.8f, "轉換英雄",
                                  changeHeroMenu.get());
    if (changeHeroButton) changeHeroButton->setPosition(Vec2(0, -6));
    setText(curGoldNum.get(), formatString("%d", game->getGoldCnt()));
}

// Fills the room from the current game data and switches its touches on. The menu priorities are
// set last, after the loads and setupItemSprite have added their menus and buttons.
void PlayerSettingLayer::startUp()
{
    roomStarted = true;
    setMenuItemEnable(false);
    // The id is shown as three groups of three digits padded with zeros: 1234567 becomes "001 234
    // 567". The unsigned type matches the %u format and keeps the remainders from going negative.
    const unsigned int id = static_cast<unsigned int>(GameManager::sharedManager()->getPlayerData()->playerId);
    setText(label_playerId.get(), formatString("%03u %03u %03u", id / 1000000, id % 1000000 / 1000, id % 1000));
    // Touches are delivered singly and swallowed once claimed, so the return value of touchBegan
    // decides whether this layer keeps a touch from listeners behind it.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setupCBFileItem();
    loadHeroChangeLayer();
    refreshPlayerStatLayer();
    refreshPlayerAvatarLayer(nullptr);
    loadEquipDevilCardLayer();
    loadItemDevilCardLayer(false);
    loadUpgradeDevilCardLayer();
    loadSellLayer();
    reorderLayerToSuitablePos();
    setupItemSprite();
    // The team slots yield to everything else in the stats view.
    setTouchPriorityForAllMenu(playerStatLayer.get(), kMenuPriorityBehind);
}

void PlayerSettingLayer::setupCBFileItem()
{
    if (runMenuItem) runMenuItem->setVisible(false);
    // Smooth filtering is the renderer's default for these two pictures; nothing more to set.
}

void PlayerSettingLayer::reorderLayerToSuitablePos()
{
    // The casts give the braced list one element type. All eight layers get z order 0, so none is
    // lifted above another by its z value; a layer that is null or has no parent is skipped.
    for (Node* layer : {static_cast<Node*>(playerAvatarLayer.get()), static_cast<Node*>(backpackLayer.get()),
                        static_cast<Node*>(playerStatLayer.get()), static_cast<Node*>(statMenuItemLayer.get()),
                        static_cast<Node*>(itemTableLayer.get()), static_cast<Node*>(upgradeDevilCardLayer.get()),
                        static_cast<Node*>(itemSellLayer.get()), static_cast<Node*>(heroChangeLayer.get())})
        if (layer && layer->getParent()) layer->getParent()->reorderChild(layer, 0);
}

// ---- the stats panel and the hero ------------------------------------------------------------

void PlayerSettingLayer::refreshPlayerStatLayer()
{
    GameManager* game = GameManager::sharedManager();
    PlayerMain* hero = game->getPlayer();
    // With no hero the panel keeps whatever it showed before.
    if (!hero) return;
    // This has to run before the figures below are read. equipSelectedItem and unequipSelectedItem
    // come here after changing team positions, so the hero's data must be set up anew to reflect
    // them.
    hero->setupAllPlayerData();
    HeroCard* card = hero->getHeroCard();
    setText(playerTitleLabel.get(), card && card->heroCardDisplayName ? card->heroCardDisplayName->getString() : "");
    setText(playerHPLabel.get(), formatString("%d", hero->getMaxHP()));
    // Cost in use over the limit, for instance "14/20".
    setText(playerCostLabel.get(), formatString("%d/%d", PlayerMain::getCostSum(), game->getPlayerCost()));
    setText(playerHPRecoverLabel.get(), formatString("%d", hero->getPlayerTotREC()));
    const HeroCardType type = static_cast<HeroCardType>(hero->getHeroType());
    const int level = hero->getHeroLevel();
    const int base = game->getPlayerBaseATK(type, level);
    // The last argument picks the suit, and its numbering is not the order of the labels: 1 is
    // diamond, 2 club, 3 spade and 4 heart.
    const int heart = GameManager::getPlayerAttackByType(type, level, 4);
    const int diamond = GameManager::getPlayerAttackByType(type, level, 1);
    const int club = GameManager::getPlayerAttackByType(type, level, 2);
    const int spade = GameManager::getPlayerAttackByType(type, level, 3);
    setText(label_attack_heart.get(), formatString("%d", heart));
    setText(label_attack_diamond.get(), formatString("%d", diamond));
    setText(label_attack_club.get(), formatString("%d", club));
    setText(label_attack_spade.get(), formatString("%d", spade));
    // The suit values are bonuses on top of the base attack. A base of 100 with bonuses of 10, 20,
    // 30 and 40 shows 200.
    setText(playerTotalAttackLabel.get(), formatString("%d", base + heart + spade + club + diamond));
}

// A given hero is only previewed: the selected hero is not changed. Null means the selected hero.
void PlayerSettingLayer::refreshPlayerAvatarLayer(HeroCard* hero)
{
    HeroCard* shown = hero ? hero : GameManager::sharedManager()->getPlayerSelectedHeroCard();
    if (shown && playerSprite) {
        // The type is padded to two digits, so type 3 asks for "hero_03.png". If that frame is
        // missing the failure is logged and the text is still refreshed.
        const std::string frame = formatString("hero_%02d.png", shown->heroCardType);
        if (!playerSprite->setDisplayFrameWithName(frame)) log("PlayerSettingLayer: no hero picture %s", frame.c_str());
    }
    // The original argument is passed on, null included, because refresHeroChangeLayer falls back
    // to the selected hero in the same way.
    refresHeroChangeLayer(hero);
}

void PlayerSettingLayer::refresHeroChangeLayer(HeroCard* hero)
{
    GameManager* game = GameManager::sharedManager();
    HeroCard* shown = hero ? hero : game->getPlayerSelectedHeroCard();
    // No hero given and none selected: the labels keep their old text.
    if (!shown) return;
    const int type = shown->heroCardType;
    const int level = shown->heroCardCurLevel;
    setText(heroCardLevelLabel.get(), formatString("%d", level));
    setText(heroCardHPLabel.get(), formatString("%d", game->getPlayerHP(type, level)));
    setText(heroCardATKLabel.get(), formatString("%d", game->getPlayerBaseATK(type, level)));
    setText(heroCardRECLabel.get(), formatString("%d", game->getPlayerBaseREC(type, level)));
    setText(heroCardTitleLabel.get(), shown->heroCardDisplayName ? shown->heroCardDisplayName->getString() : "");
}

// ---- the team, upgrade and sale slots ---------------------------------------------------------

void PlayerSettingLayer::loadEquipDevilCardLayer()
{
    // The talent text is cleared first because the loop writes it only when it meets a talent
    // card. Without this, the talent of a card just taken off would stay on the panel.
    setTalentSkillDetailEmpty();
    addClickLinsener();
    GameManager* game = GameManager::sharedManager();
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        ItemSprite* sprite = getEquipDevilCardItemSpriteBySelectedPos(slot);
        if (!sprite) continue;
        // Emptied before drawing, so nothing of the previous card shows through when the slot now
        // holds another card or none.
        sprite->setEmptySlot();
        Item* card = game->getItemBySelectedPos(slot);
        if (!card) {
            // -1 marks an empty slot. Zero is a valid unique id, which is why equipSelectedItem
            // tests for >= 0.
            sprite->uniqueID = -1;
            continue;
        }
        sprite->setItemDevilCardSprite(card->itemID);
        sprite->setItemSpriteLevel(card->itemCurLevel);
        sprite->setItemSpriteState(itemCardState_Team);
        sprite->setItemCardATKLabel(game->getDevilCardATK(card));
        sprite->slotTouchDisabled = false;
        sprite->uniqueID = card->itemUniqueID;
        if (card->isItemTalentCard()) setTalentSkillDetail(card->talentSkill.get());
    }
}

// The menu starts without items; enable() later adds the full-screen closer to it.
// loadEquipDevilCardLayer calls this on each reload, so an existing menu is kept rather than
// stacked.
void PlayerSettingLayer::addClickLinsener()
{
    if (customTouchMenu) return;
    customTouchMenu = CustomTouchMenu::createWithItems(this, {});
    customTouchMenu->setPosition(Vec2(0, 0));
    addChild(customTouchMenu.get());
}

void PlayerSettingLayer::loadUpgradeDevilCardLayer()
{
    // Outside the upgrade mode the panel is both hidden and parked at kPanelHiddenY. In that mode
    // it is left where it is, so a reload does not make it vanish.
    if (settingMode != PlayerSettingModeUpgrade && upgradeDevilCardLayer) {
        upgradeDevilCardLayer->setVisible(false);
        upgradeDevilCardLayer->setPosition(Vec2(0, kPanelHiddenY));
    }
    setText(evolutionCostLabel.get(), "");
}

void PlayerSettingLayer::loadSellLayer()
{
    GameManager* game = GameManager::sharedManager();
    // The getters return arrays from Array::create; the RefPtr holds them for the whole loop.
    RefPtr<Array> sprites = getSellingItemSpriteArry();
    RefPtr<Array> prices = getSellingItemPriceLabelArry();
    for (int slot = 0; slot < kSaleSlots; ++slot) {
        // The getters leave out null members, so a list can be shorter than five and the index is
        // checked against its count.
        auto* sprite = slot < static_cast<int>(sprites->count())
                           ? static_cast<ItemSprite*>(sprites->objectAtIndex(static_cast<unsigned int>(slot)))
                           : nullptr;
        auto* price = slot < static_cast<int>(prices->count())
                          ? static_cast<LabelTTF*>(prices->objectAtIndex(static_cast<unsigned int>(slot)))
                          : nullptr;
        Item* card = game->getItemBySellingPos(slot);
        // An unused sale position hides both its picture and its price, and they are shown again
        // when a card takes the place.
        if (!card) {
            if (sprite) sprite->setVisible(false);
            if (price) price->setVisible(false);
            continue;
        }
        if (sprite) {
            sprite->setVisible(true);
            if (card->isElementCard())
                sprite->setItemElementCardSprite(card->itemID, true);
            else
                sprite->setItemDevilCardSprite(card->itemID);
        }
        if (price) {
            price->setVisible(true);
            // An element card is priced by its id alone, a devil card by id and level.
            const int gold = card->isElementCard() ? game->getItemSoldGoldFromElementCard(card->itemID)
                                                   : game->getItemSoldGoldFromDevilCard(card->itemID, card->itemCurLevel);
            price->setString(formatString("$%d", gold));
        }
    }
}

void PlayerSettingLayer::clearEquipmentLayer(int kind)
{
    // Kinds 0, 1 and 2 all empty the sale; another value does nothing.
    if (kind >= 0 && kind <= 2) clearSellLayer();
}

void PlayerSettingLayer::clearSellLayer()
{
    GameManager* game = GameManager::sharedManager();
    // A position without a card yields null, as loadSellLayer's check shows, so unequipSellItem
    // has to accept null.
    for (int slot = kSaleSlots - 1; slot >= 0; --slot) unequipSellItem(game->getItemBySellingPos(slot));
}

// ---- buttons ---------------------------------------------------------------------------------

void PlayerSettingLayer::onButtonPressed(Ref* sender)
{
    // While the upgrade result is up the buttons are dead; touchBegan closes the result first.
    if (upgradeAnimLayer || !sender) return;
    // The team and backpack buttons share one action, which receives the sender and can tell them
    // apart.
    if (sender == equipButton.get() || sender == backpackButton.get())
        startEquipItem(sender);
    else if (sender == evolveButton.get())
        startEvolveItem(sender);
    else if (sender == upgradeButton.get())
        startUpgradeItem(sender);
    else if (sender == sellButton.get())
        startSellItem(sender);
    else if (sender == heroRoomButton.get())
        startHeroChange(sender);
    else if (sender == levelUpHeroButton.get()) {
        log("levelupherobutton pressed.");
        levelUpHeroAction(sender);
    }
}

void PlayerSettingLayer::buttonPressed(Ref*)
{
    // The popup hangs on the room's parent when there is one, at the room's own z order, and
    // otherwise on the room itself.
    GamePopupManager::sharedInstance()->showPopup(SortCardPopup::create(), nullptr, getParent() ? getParent() : this,
                                                  getZOrder(), this);
}

void PlayerSettingLayer::setButtonVisible(bool visible)
{
    if (levelUpHeroButton) levelUpHeroButton->setVisible(visible);
    if (changeHeroButton) changeHeroButton->setVisible(visible);
}

// Entries can be null, so users have to check them. The run button and the hero room's back button
// are not in the list and keep their state when setEnableAllButton runs.
std::vector<MenuItem*> PlayerSettingLayer::allButtons() const
{
    return {equipButton.get(),     evolveButton.get(),         upgradeButton.get(),     sellButton.get(),
            backpackButton.get(),  changeHeroButton.get(),     levelUpHeroButton.get(), backpackBackMenuItem.get(),
            SortCardButton.get(),  heroRoomButton.get()};
}

void PlayerSettingLayer::setEnableAllButton(bool enabled)
{
    for (MenuItem* button : allButtons())
        if (button) button->setEnabled(enabled);
}

// The numbers are 0 team, 1 evolve, 2 upgrade, 3 sell, 4 back, 5 hero room, 6 level up, 7 backpack
// and 8 sort. Callers depend on this order, which differs from allButtons. The change-hero button
// has no number and stays disabled.
void PlayerSettingLayer::setDisableAllButtonExcept(int which)
{
    setEnableAllButton(false);
    MenuItem* const byNumber[] = {equipButton.get(),          evolveButton.get(),         upgradeButton.get(),
                                  sellButton.get(),           backpackBackMenuItem.get(), heroRoomButton.get(),
                                  levelUpHeroButton.get(),    backpackButton.get(),       SortCardButton.get()};
    // A number outside the table, such as -1, leaves the whole set disabled.
    if (which < 0 || which >= static_cast<int>(std::size(byNumber))) return;
    if (byNumber[which]) byNumber[which]->setEnabled(true);
}

// ---- card lookups ------------------------------------------------------------------------------

Array* PlayerSettingLayer::getEquipDevilCardItemSpriteArry() const
{
    Array* list = Array::create();
    for (ItemSprite* sprite : {equipSlotSprite1.get(), equipSlotSprite2.get(), equipSlotSprite3.get(),
                               equipSlotSprite4.get(), equipSlotSprite5.get()})
        if (sprite) list->addObject(sprite);
    return list;
}

ItemSprite* PlayerSettingLayer::getEquipDevilCardItemSpriteBySelectedPos(int pos) const
{
    Array* list = getEquipDevilCardItemSpriteArry();
    if (pos < 0 || pos >= static_cast<int>(list->count())) return nullptr;
    return static_cast<ItemSprite*>(list->objectAtIndex(static_cast<unsigned int>(pos)));
}

// Empty slots carry -1, so asking for -1 returns the first empty one rather than null.
ItemSprite* PlayerSettingLayer::getEquipDevilCardItemSpriteByUniqueID(int uniqueId) const
{
    for (Ref* object : *getEquipDevilCardItemSpriteArry()) {
        auto* sprite = static_cast<ItemSprite*>(object);
        if (sprite->uniqueID == uniqueId) return sprite;
    }
    return nullptr;
}

Array* PlayerSettingLayer::getUpgradeItemSpriteArry() const
{
    Array* list = Array::create();
    for (ItemSprite* sprite : {feederSprite1.get(), feederSprite2.get(), feederSprite3.get()})
        if (sprite) list->addObject(sprite);
    return list;
}

// Searches the three upgrade feeders, not the team: positions 0 to 2 are valid and others give
// null.
ItemSprite* PlayerSettingLayer::getEquipDevilCardItemSpriteByElementPos(int pos) const
{
    Array* list = getUpgradeItemSpriteArry();
    if (pos < 0 || pos >= static_cast<int>(list->count())) return nullptr;
    return static_cast<ItemSprite*>(list->objectAtIndex(static_cast<unsigned int>(pos)));
}

Array* PlayerSettingLayer::getSellingItemSpriteArry() const
{
    Array* list = Array::create();
    for (ItemSprite* sprite : {sellItemSprite1.get(), sellItemSprite2.get(), sellItemSprite3.get(), sellItemSprite4.get(),
                               sellItemSprite5.get()})
        if (sprite) list->addObject(sprite);
    return list;
}

// Loading the sale pairs a label with a sprite by index, so this order must match
// getSellingItemSpriteArry.
Array* PlayerSettingLayer::getSellingItemPriceLabelArry() const
{
    Array* list = Array::create();
    for (LabelTTF* label : {itemSellPriceLabel1.get(), itemSellPriceLabel2.get(), itemSellPriceLabel3.get(),
                            itemSellPriceLabel4.get(), itemSellPriceLabel5.get()})
        if (label) list->addObject(label);
    return list;
}

ItemSprite* PlayerSettingLayer::inventoryCell(int index) const
{
    // Cells carry tags 0 to 19 from setupItemSprite. The cast turns a child of another kind into
    // null.
    return itemDevilCardLayer ? dynamic_cast<ItemSprite*>(itemDevilCardLayer->getChildByTag(index)) : nullptr;
}

// Finds a card only while one of the grid's cells shows it. Null is thus a normal result for an
// owned card, and the two functions below then do nothing.
ItemSprite* PlayerSettingLayer::getItemDevilCardByUniqueID(int uniqueId) const
{
    if (!itemDevilCardLayer) return nullptr;
    for (Node* child : itemDevilCardLayer->getChildren()) {
        auto* cell = dynamic_cast<ItemSprite*>(child);
        if (cell && cell->uniqueID == uniqueId) return cell;
    }
    return nullptr;
}

// Undoes setDevilCardItemSpriteDisableTouch: taps work again, the face returns to full brightness
// and the marker goes.
void PlayerSettingLayer::setDevilCardItemSpriteEnableTouch(int uniqueId)
{
    ItemSprite* cell = getItemDevilCardByUniqueID(uniqueId);
    if (!cell) return;
    cell->slotTouchDisabled = false;
    tintFace(cell, 255);
    cell->removeChildByTag(kInUseMarkerTag, true);
}

void PlayerSettingLayer::setDevilCardItemSpriteDisableTouch(int uniqueId, bool showMark, const Vec2& point)
{
    ItemSprite* cell = getItemDevilCardByUniqueID(uniqueId);
    if (!cell) return;
    // This flag blocks taps in touchEnded. Holding the cell still opens the detail, since that
    // depends on slotDetailDisabled.
    cell->slotTouchDisabled = true;
    tintFace(cell, 150);
    // Removed before a new one is added, so repeated calls do not pile up markers; with showMark
    // false the cell is just dimmed.
    cell->removeChildByTag(kInUseMarkerTag, true);
    if (!showMark) return;
    Sprite* marker = Sprite::createWithSpriteFrameName(kInUseMarker);
    if (!marker) {
        log("PlayerSettingLayer: no frame %s", kInUseMarker);
        return;
    }
    marker->setTag(kInUseMarkerTag);
    marker->setPosition(point);
    cell->addChild(marker);
}
