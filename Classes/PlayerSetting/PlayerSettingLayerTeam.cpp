// PlayerSettingLayer: the team of five within the cost limit: putting a card
// into a slot, moving and swapping cards between slots, taking one off, the
// leader's talent text, the backpack button and the back button with the
// deck synchronisation.
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
// Landing place of the stats panel. setEquipItemDetailDesLayerAnim lowers that panel by 18, so it
// comes to rest at (0, 272).
const Vec2 kLandingBase(0, 290);
// The box the talent description is fitted into.
const Size kTalentBox(264, 30);
}  // namespace

// ---- putting a card on the team --------------------------------------------------------------

ItemSprite* PlayerSettingLayer::targetSlotForEquip(int& slot)
{
    // A highlighted slot wins over the first free one. It is used up here, so the next card goes
    // to a free slot unless the player highlights again.
    if (selectedEquipSlot) {
        ItemSprite* target = selectedEquipSlot;
        slot = target->getTag();
        selectedEquipSlot = nullptr;
        return target;
    }
    slot = GameManager::sharedManager()->getAvailableSelectedPos();
    // A negative position means that the team is full; the caller then gets null and must not use
    // the slot number.
    return slot < 0 ? nullptr : getEquipDevilCardItemSpriteBySelectedPos(slot);
}

// Needs a selected card. A true result means the change has to be dropped before any slot is
// altered.
bool PlayerSettingLayer::isRefusedByCost(Item* displaced) const
{
    // Moving a card already on the team leaves the total as it is.
    if (selectedItem->isSelected()) return false;
    GameManager* game = GameManager::sharedManager();
    // Only the difference counts against the limit: a card of cost 12 replacing one of cost 8 asks
    // for 4 more, and a cheaper card gives a negative number. Without a hero nothing is refused.
    int extra = game->getDevilCardCost(selectedItem.get());
    if (displaced) extra -= game->getDevilCardCost(displaced);
    PlayerMain* hero = game->getPlayer();
    return hero && !hero->isCostAllow(extra);
}

void PlayerSettingLayer::showCostRefusal()
{
    LanguageManager* texts = LanguageManager::sharedManager();
    SimpleNoticePopup* notice = SimpleNoticePopup::create(SimpleNoticeType_Warning,
                                                          texts->getLocalizedStringByKey(MessageKey_NoCostTitle)->getCString(),
                                                          texts->getLocalizedStringByKey(MessageKey_NoCostBody)->getCString());
    GamePopupManager::sharedInstance()->showPopup(notice, nullptr, this, getZOrder() + 1, this);
}

// Changes the look alone. The sprite's uniqueID and the card's selected position are left to the
// caller, and both must be updated for the slot to be found later.
void PlayerSettingLayer::showCardInSlot(ItemSprite* slot, Item* card)
{
    slot->setItemSelectedEffect(false);
    slot->setItemDevilCardSprite(card->itemID);
    slot->setItemSpriteLevel(card->itemCurLevel);
}

// Puts the selected card into the highlighted or first free slot. The checks come first so that a
// refusal leaves the team as it was; then the slots are redrawn, the positions written, and the
// stats, the slots and the inventory cell brought in line with them.
void PlayerSettingLayer::equipSelectedItem()
{
    SoundManager::sharedManager()->playsfx(SE_CardUndrag);
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    if (!selectedItem) return;
    int slot = -1;
    ItemSprite* target = targetSlotForEquip(slot);
    // A full team and no slot chosen: nothing happens.
    if (!target) return;
    GameManager* game = GameManager::sharedManager();
    // A slot showing the card of unique id 0 holds a card too.
    Item* displaced = target->uniqueID >= 0 ? game->getItemByUniqueID(target->uniqueID) : nullptr;
    if (isRefusedByCost(displaced)) {
        showCostRefusal();
        return;
    }
    showCardInSlot(target, selectedItem.get());
    setEquipItemDetailDesLayerAnim(target, playerStatLayer.get(), kLandingBase);

    // Read before setItemSelectedPos overwrites it below; it tells a move within the team from a
    // card coming out of the inventory.
    const int oldSlot = selectedItem->itemSelectedPos;
    ItemSprite* oldSprite = oldSlot >= 0 ? getEquipDevilCardItemSpriteBySelectedPos(oldSlot) : nullptr;
    // If the card is dropped on its own slot, this empties the slot just drawn.
    // loadEquipDevilCardLayer draws it again further down.
    if (oldSprite) {
        oldSprite->setItemSelectedEffect(false);
        oldSprite->setEmptySlotForEquipCard();
    }
    // The displaced card is the selected one when it lands on its own slot, and then nobody has to
    // make room. Otherwise, moving card A from slot 3 onto card B in slot 1 sends B to slot 3.
    if (displaced && displaced != selectedItem.get()) {
        if (oldSlot >= 0 && oldSprite) {
            // The two cards swap slots.
            showCardInSlot(oldSprite, displaced);
            displaced->setItemSelectedPos(oldSlot);
            oldSprite->uniqueID = displaced->itemUniqueID;
        } else {
            // The new card came from the inventory, so the displaced one leaves the team and its
            // cell can be tapped again.
            displaced->resetItemSelectedPos();
            setDevilCardItemSpriteEnableTouch(displaced->itemUniqueID);
        }
    }
    // The position must be set before the stats and the slots are refreshed, because both follow
    // from the cards' positions.
    selectedItem->setItemSelectedPos(slot);
    target->showInUseMark = true;
    target->uniqueID = selectedItem->itemUniqueID;
    refreshPlayerStatLayer();
    if (getItemDetailDesLayer()) {
        // The slot's position is local to its layer. Adding the positions of that layer and of the
        // stats panel gives the point in the room where the detail overlay shrinks to.
        Vec2 point = target->getPosition();
        if (equipDevilCardLayer) point = point + equipDevilCardLayer->getPosition();
        if (playerStatLayer) point = point + playerStatLayer->getPosition();
        removeEquipItemDetailDesLayerWithAnim(point);
    }
    loadEquipDevilCardLayer();
    ItemSprite* cell = getItemDevilCardByUniqueID(selectedItem->itemUniqueID);
    // A card without a visible cell gives size zero, which does no harm because the call below
    // finds no cell either.
    const Size size = cell ? cell->getContentSize() : Size();
    setDevilCardItemSpriteDisableTouch(selectedItem->itemUniqueID, target->showInUseMark,
                                       Vec2(size.width / 2, size.height / 2));
    RecordStoreManager::sharedManager()->save();
}

// ---- tapping a team slot and taking a card off -----------------------------------------------

void PlayerSettingLayer::unequipSelectedItemAction(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_CardDrag);
    if (settingMode != PlayerSettingModeEquip) return;
    auto* node = dynamic_cast<Node*>(sender);
    ItemSprite* tapped = node ? getEquipDevilCardItemSpriteBySelectedPos(node->getTag()) : nullptr;
    if (!tapped) return;
    if (tapped == selectedEquipSlot) {
        tapped->setItemSelectedEffect(false);
        selectedEquipSlot = nullptr;
        unequipSelectedItem(tapped->getTag());
        return;
    }
    if (selectedEquipSlot && selectedEquipSlot->uniqueID >= 0) {
        // The highlighted card moves into the tapped slot, with no cost check.
        selectedItem = GameManager::sharedManager()->getItemByUniqueID(selectedEquipSlot->uniqueID);
        // equipSelectedItem takes its target from selectedEquipSlot, so the tapped slot has to be
        // stored there before the call.
        selectedEquipSlot = tapped;
        equipSelectedItem();
        return;
    }
    // The highlighted slot was empty, so there is no card to move and the highlight just passes to
    // the tapped slot.
    if (selectedEquipSlot) selectedEquipSlot->setItemSelectedEffect(false);
    selectedEquipSlot = tapped;
    tapped->setItemSelectedEffect(true);
}

// An empty slot is left alone. The position is reset before the two reloads, which would otherwise
// still count and draw the card.
void PlayerSettingLayer::unequipSelectedItem(int slot)
{
    GameManager* game = GameManager::sharedManager();
    Item* card = game->getItemBySelectedPos(slot);
    if (!card) return;
    setDevilCardItemSpriteEnableTouch(card->itemUniqueID);
    if (ItemSprite* sprite = getEquipDevilCardItemSpriteByUniqueID(card->itemUniqueID)) sprite->setEmptySlotForEquipCard();
    // The leader's talent is held by the hero as well, so taking off the card in slot 0 has to
    // reset it there.
    if (slot == 0) {
        if (PlayerMain* hero = game->getPlayer()) hero->resetTalentDevilCard();
    }
    card->resetItemSelectedPos();
    refreshPlayerStatLayer();
    loadEquipDevilCardLayer();
    RecordStoreManager::sharedManager()->save();
}

void PlayerSettingLayer::clearSelectedEquipSlot()
{
    if (!selectedEquipSlot) return;
    selectedEquipSlot->setItemSelectedEffect(false);
    selectedEquipSlot = nullptr;
}

// ---- the leader's talent ---------------------------------------------------------------------

void PlayerSettingLayer::setTalentSkillDetail(Skill* skill)
{
    if (!skill) {
        setTalentSkillDetailEmpty();
        return;
    }
    if (playerTalentSkillNameLabel) playerTalentSkillNameLabel->setString(skill->getSkillDisplayName());
    if (playerTalentSkillDesLabel) {
        playerTalentSkillDesLabel->setString(skill->getSkillDisplayDes());
        playerTalentSkillDesLabel->setHorizontalAlignment(TextHAlignment::Left);
        // Comes after the text is set, since the fitting has to work on the new text.
        adjustTTFLabelLengthForChinese(playerTalentSkillDesLabel.get(), kTalentBox);
    }
}

// Also the starting point of each team reload, which then fills in a talent if one is found.
void PlayerSettingLayer::setTalentSkillDetailEmpty()
{
    if (playerTalentSkillNameLabel) playerTalentSkillNameLabel->setString("沒有契約");
    if (playerTalentSkillDesLabel) playerTalentSkillDesLabel->setString("");
}

// ---- the backpack button, the team-slot buttons and the back button ----------------------------

void PlayerSettingLayer::extendBagAction(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    GamePopupManager::sharedInstance()->showPopup(ExtendInventoryNoticePopup::create(), nullptr,
                                                  getParent() ? getParent() : this, getZOrder(), this);
}

void PlayerSettingLayer::setMenuItemEnable(bool enabled)
{
    for (MenuItemImage* button : {devilCard1MenuImage.get(), devilCard2MenuImage.get(), devilCard3MenuImage.get(),
                                  devilCard4MenuImage.get(), devilCard5MenuImage.get()}) {
        if (!button) continue;
        button->setVisible(enabled);
        button->setEnabled(enabled);
    }
}

// Leaving takes two steps: this sends the team to the server, and the view changes once
// synchronizePlayerDevilDataCompleted receives the reply. The flag tells that reply from those of
// other requests.
void PlayerSettingLayer::backToLastPage(Ref*)
{
    if (actionInProgress) return;
    setMenuItemEnable(false);
    dropPendingTouch();
    SoundManager::sharedManager()->playsfx(SE_Click);
    sendDeckSync();
    backRequested = true;
}

void PlayerSettingLayer::sendDeckSync() { ServerManager::sharedManager()->playerSetting_synchronizePlayerDevilData(); }

void PlayerSettingLayer::synchronizePlayerDevilDataCompleted()
{
    log("PlayerSettingLayer::synchronizePlayerDevilDataCompleted()");
    // Only the back button's own request leads back to the stats view.
    if (!backRequested) return;
    // A quick reply can come while a card still lands: the views swap only
    // when still, so the stats wait for it rather than being lost.
    if (anyPanelMoving() && getParent()) {
        // The reference keeps the room alive until the delayed call. The wait runs on the parent
        // because touchEnded stops all actions of the room itself and would cancel it. After 0.1 s
        // the same checks are made again, so the wait repeats while a panel moves.
        RefPtr<PlayerSettingLayer> self(this);
        getParent()->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([self] {
            self->synchronizePlayerDevilDataCompleted();
        })));
        return;
    }
    // Cleared before the swap, so a further reply does not switch the view again.
    backRequested = false;
    swapLayer(PlayerSettingModeStat);
}
