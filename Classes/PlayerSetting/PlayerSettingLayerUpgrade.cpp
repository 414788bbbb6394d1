// PlayerSettingLayer: the upgrade of a devil card with three feeder cards:
// choosing the target and the feeders in the upgrade panel (which the
// evolution shares), the run button with its cost, the confirmations and
// the request. The server answers the EXP earned; the card takes it level
// by level when the answer comes.
#include <cstring>

#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/CancelUpgradeItemPopup.h"
#include "Popup/ConfirmEvolutionPopup.h"
#include "Popup/ConfirmUpgradePopup.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "Tutorial/TutorialManager.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "scenefile/AnimationManager.h"

using namespace engine;

namespace {
// Told apart from the feeders in unequipUpgradeItemAction, where any tag other than this one is
// taken as a feeder slot number in upgrade mode. It must therefore stay outside 0 to 2.
constexpr int kTargetSlotTag = 100;
constexpr int kFeederSlots = 3;
constexpr const char* kShining = "Shining";

GameManager* game() { return GameManager::sharedManager(); }

// Depends on the target's level and rarity alone; the feeders chosen do not change it. The cost
// label and the confirmation popup both call this, so they show the same figure. The target is
// dereferenced unchecked, so callers test it first.
int upgradeCost(Item* target) { return GameManager::getItemRequireGold(target->itemCurLevel, target->itemRarity, 3); }

// Only a devil card gets a level written on the slot; an element card is drawn by its picture
// alone.
void showFeederCard(ItemSprite* slot, Item* card)
{
    if (card->isElementCard()) {
        slot->setItemElementCardSprite(card->itemID, true);
    } else {
        slot->setItemDevilCardSprite(card->itemID);
        slot->setItemSpriteLevel(card->itemCurLevel);
    }
}

// False when the slot, its face, the animation manager or a running timeline is missing, so
// callers need no checks of their own. The names are C strings and are compared by content, not by
// pointer.
bool facePlays(ItemSprite* slot, const char* name)
{
    AnimationManager* animations = slot && slot->faceSprite ? slot->faceSprite->getAnimationManager() : nullptr;
    const char* running = animations ? animations->getRunningTimelineName() : nullptr;
    return running && std::strcmp(running, name) == 0;
}
}  // namespace

// Gives a plain pointer while the layer's fields keep the sprite. Null means either a number
// outside 0 to 2 or a slot sprite that was never set, and callers check for both at once.
ItemSprite* PlayerSettingLayer::feederSlot(int slot) const
{
    switch (slot) {
    case 0: return feederSprite1.get();
    case 1: return feederSprite2.get();
    case 2: return feederSprite3.get();
    default: return nullptr;
    }
}

void PlayerSettingLayer::shrinkDetailInto(ItemSprite* slot)
{
    if (!getItemDetailDesLayer() || !slot) return;
    Vec2 point = slot->getPosition();
    // The slot's position is relative to the panel, so the panel's own position is added to get
    // the point the detail shrinks to. A slot at (100, 50) in a panel at (20, 10) gives (120, 60).
    if (upgradeDevilCardLayer) point = point + upgradeDevilCardLayer->getPosition();
    removeEquipItemDetailDesLayerWithAnim(point);
}

void PlayerSettingLayer::greyOutCell(Item* card)
{
    setDevilCardItemSpriteDisableTouch(card->itemUniqueID, false, Vec2(0, 0));
    loadItemDevilCardLayer(false);
}

// False without a target, which lets equipElementItem accept feeders before a target is chosen.
bool PlayerSettingLayer::isUpgradingItemMaxLevel() const
{
    Item* target = game()->getUpgradingItem();
    return target && target->isReadyToEvolve();
}

// ---- choosing the target and the feeders ----------------------------------------------------

void PlayerSettingLayer::equipUpgradeItem()
{
    SoundManager::sharedManager()->playsfx(SE_CardUndrag);
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    Item* card = selectedItem.get();
    // An element card is never a target.
    if (!card || card->isElementCard() || !upgradeTargetSprite) return;
    upgradeTargetSprite->setVisible(true);
    upgradeTargetSprite->setItemDevilCardSprite(card->itemID);
    upgradeTargetSprite->setItemSpriteLevel(card->itemCurLevel);
    // Ties the slot to one owned card rather than to a kind of card, since two cards can share an
    // itemID. An empty slot carries -1 instead.
    upgradeTargetSprite->uniqueID = card->itemUniqueID;
    setEquipItemDetailDesLayerAnim(upgradeTargetSprite.get(), upgradeDevilCardLayer.get(), Vec2(0, 0));
    card->setItemUpgrading(true);
    shrinkDetailInto(upgradeTargetSprite.get());
    greyOutCell(card);
}

void PlayerSettingLayer::equipElementItem()
{
    SoundManager::sharedManager()->playsfx(SE_CardUndrag);
    Item* card = selectedItem.get();
    if (!card) return;
    // A card at its maximum level with an evolution ahead takes no more feeders.
    if (isUpgradingItemMaxLevel()) {
        // The detail animation is set up with no slot to go to, and the card, the slots and the
        // list stay as they were.
        setEquipItemDetailDesLayerAnim(nullptr, upgradeDevilCardLayer.get(), Vec2(0, 0));
        return;
    }
    // All three taken: the fourth replaces the card in slot 0.
    const int slot = game()->getAvailableElementPos();
    ItemSprite* sprite = feederSlot(slot);
    // Leaves before any card is marked, so a slot number without a sprite changes nothing.
    if (!sprite) return;
    if (sprite->faceSprite) sprite->faceSprite->runAnimations(kShining);
    sprite->setVisible(true);
    showFeederCard(sprite, card);
    // showFeederCard has just written the devil card's level on the slot, so the label has to be
    // hidden after it, not before.
    if (!card->isElementCard() && sprite->slotLevelLabel) sprite->slotLevelLabel->setVisible(false);
    setEquipItemDetailDesLayerAnim(sprite, upgradeDevilCardLayer.get(), Vec2(0, 0));
    // The old holder must be looked up and released before the new card takes the number, or two
    // cards would claim one slot. With A, B and C in slots 0, 1 and 2, a fourth card D gets slot
    // 0: A loses its position and its cell can be touched again, then D is marked 0. The second
    // test keeps a card already in the slot from being released.
    if (Item* previous = game()->getItemByElementPos(slot); previous && previous != card) {
        previous->resetItemElementPos();
        setDevilCardItemSpriteEnableTouch(previous->itemUniqueID);
    }
    card->setItemElementPos(slot);
    sprite->uniqueID = card->itemUniqueID;
    shrinkDetailInto(sprite);
    setDevilCardItemSpriteDisableTouch(card->itemUniqueID, false, Vec2(0, 0));
    // Comes after the card has its position, because readiness is asked of the GameManager afresh
    // and has to count this card.
    setUpgradeRunButton();
    loadItemDevilCardLayer(false);
}

void PlayerSettingLayer::unequipUpgradeItemAction(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_CardDrag);
    auto* node = dynamic_cast<Node*>(sender);
    // Without a target a tap on a feeder slot does nothing either.
    if (!node || !game()->getUpgradingItem()) return;
    const int tag = node->getTag();
    // In upgrade mode the target leaves only by way of a popup, while a feeder leaves at once. In
    // evolve mode the target leaves without a question and taps on the other slots are ignored.
    if (settingMode == PlayerSettingModeUpgrade) {
        if (tag == kTargetSlotTag)
            GamePopupManager::sharedInstance()->showPopup(CancelUpgradeItemPopup::create(), nullptr, getParent(), getZOrder(),
                                                          this);
        else
            unequipElementItem(tag);
    } else if (settingMode == PlayerSettingModeEvolve && tag == kTargetSlotTag) {
        unequipEvolutionItem();
    }
}

void PlayerSettingLayer::unequipElementItem(int slot)
{
    if (Item* card = game()->getItemByElementPos(slot)) {
        if (isUpgradingItemMaxLevel()) {
            // The evolution's element slots keep their pictures and shine again.
            for (int i = 0; i < kFeederSlots; ++i) {
                ItemSprite* sprite = feederSlot(i);
                // A slot still playing kShining is left to finish it; only the others are started
                // again.
                if (sprite && sprite->faceSprite && !facePlays(sprite, kShining))
                    sprite->faceSprite->runAnimations("ShiningElement");
            }
        } else if (ItemSprite* sprite = feederSlot(slot)) {
            sprite->setEmptySlot();
            sprite->uniqueID = -1;
        }
        // Done in both cases above: whatever the slot goes on showing, the card gives up its
        // position and its cell can be chosen again.
        card->resetItemElementPos();
        setDevilCardItemSpriteEnableTouch(card->itemUniqueID);
    }
    // Runs for an empty slot too, so a call always brings the button and the card list up to date.
    setUpgradeRunButton();
    loadItemDevilCardLayer(false);
}

void PlayerSettingLayer::unequipUpgradingItem()
{
    // The pictures go before the target is looked up, so the panel is emptied even when no target
    // is set.
    for (ItemSprite* sprite : {upgradeTargetSprite.get(), evolutionResultSprite.get(), feederSprite1.get(),
                               feederSprite2.get(), feederSprite3.get()}) {
        if (sprite) sprite->setEmptySlot();
    }
    // Fetched once and kept, because the card's ID is still needed after its upgrading mark is
    // cleared.
    Item* target = game()->getUpgradingItem();
    if (!target) return;
    target->setItemUpgrading(false);
    target->resetItemElementPos();
    curUpgradingItem = nullptr;
    setDevilCardItemSpriteEnableTouch(target->itemUniqueID);
    for (int slot = 0; slot < kFeederSlots; ++slot) unequipElementItem(slot);
    setUpgradeRunButton();
    setTextIfAny(evolutionCostLabel.get(), "");
    game()->removeallUpgradingItem();
}

// ---- the panel and its run button -------------------------------------------------------------

void PlayerSettingLayer::setUpgradeRunButton()
{
    const bool ready = game()->isUpgradeReady();
    Item* target = game()->getUpgradingItem();
    if (runMenuItem) runMenuItem->setVisible(ready);
    if (runMenuItemLable) runMenuItemLable->setVisible(ready);
    if (!upgradeCostLabel) return;
    if (ready && target) {
        upgradeCostLabel->setVisible(true);
        upgradeCostLabel->setString(formatString("%d", upgradeCost(target)));
    } else {
        // The label is not hidden here; it reads 0 until the upgrade is ready.
        upgradeCostLabel->setString("0");
    }
}

void PlayerSettingLayer::loadUpgradeLayer(bool evolve, bool reset)
{
    for (ItemSprite* sprite : {upgradeTargetSprite.get(), evolutionResultSprite.get(), feederSprite1.get(),
                               feederSprite2.get(), feederSprite3.get()}) {
        if (sprite && sprite->cardBackSprite) sprite->cardBackSprite->setVisible(false);
    }
    if (upgradeTargetSprite) upgradeTargetSprite->setEmptySlot();
    if (evolutionResultSprite) evolutionResultSprite->setEmptySlot();
    // A reset only draws the panel as empty: the cards keep their marks and positions in the
    // GameManager. With no target the feeder slots are drawn empty too, even if cards still hold
    // those positions.
    Item* target = reset ? nullptr : game()->getUpgradingItem();
    if (target && upgradeTargetSprite) {
        upgradeTargetSprite->setItemDevilCardSprite(target->itemID);
        upgradeTargetSprite->setItemSpriteLevel(target->itemCurLevel);
        upgradeTargetSprite->uniqueID = target->itemUniqueID;
    } else if (upgradeTargetSprite) {
        upgradeTargetSprite->uniqueID = -1;
    }
    for (int slot = 0; slot < kFeederSlots; ++slot) {
        ItemSprite* sprite = feederSlot(slot);
        if (!sprite) continue;
        Item* card = target ? game()->getItemByElementPos(slot) : nullptr;
        if (card) {
            showFeederCard(sprite, card);
            sprite->uniqueID = card->itemUniqueID;
        } else {
            sprite->setEmptySlot();
            sprite->uniqueID = -1;
        }
    }
    // The evolve flag has no effect beyond this caption, which reads "evolve" or "upgrade".
    if (runMenuItem && runMenuItemLable) runMenuItemLable->setString(evolve ? "進化" : "升級");
}

void PlayerSettingLayer::upgradeDevilCardAction(Ref*)
{
    actionInProgress = true;
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    resultAnimRunning = true;
    Item* target = game()->getUpgradingItem();
    // Stays null without a target or in another mode, and then no popup opens. Nothing is sent to
    // the server from here; upgradeDevilCard does that.
    RQPopup* popup = nullptr;
    if (settingMode == PlayerSettingModeUpgrade && target)
        popup = ConfirmUpgradePopup::create(upgradeCost(target));
    else if (settingMode == PlayerSettingModeEvolve && target)
        popup = ConfirmEvolutionPopup::create(evolutionGold, target->itemMaxLevel, target->itemCurLevel);
    if (popup) GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), this);
    getPlayerItemArray(false);
}

void PlayerSettingLayer::upgradeDevilCard()
{
    Item* target = game()->getUpgradingItem();
    if (!target) return;
    // The target and the feeders are stored before the request goes out, so they are in place
    // whenever the answer arrives.
    curUpgradingItem = target;
    upgradeFeederArray = Array::create();
    for (int slot = 0; slot < kFeederSlots; ++slot) {
        // Empty slots are skipped, so an index in the array is not a slot number: with cards in
        // slots 0 and 2 the array holds them at 0 and 1.
        if (Item* card = game()->getItemByElementPos(slot)) upgradeFeederArray->addObject(card);
    }
    ServerManager::sharedManager()->playerSetting_upgradeDevilCard();
}
