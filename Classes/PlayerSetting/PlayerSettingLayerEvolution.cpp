// PlayerSettingLayer: the evolution of a devil card at its maximum level
// into the card its data names: the panel shows the card, what it becomes
// and the three element cards it needs (number, suit, attribute), lit when
// owned; the gold cost; the request and the answer.
#include <array>
#include <vector>

#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "base/Number.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
// Colour levels for the three element slots: a missing card is drawn at 166, an owned one at the
// full 255.
constexpr int kDimmed = 166;
constexpr int kLit = 255;

GameManager* game() { return GameManager::sharedManager(); }

// The owned element cards light the slots they fill: each card fills the
// first slot still open whose id it has (number, then suit, then attribute).
std::vector<bool> ownedElements(const int (&ids)[3])
{
    // One owned card lights one slot at most. With ids 7, 7, 9 and a single card 7, the result is
    // true, false, false; a second card 7 would light the middle slot too.
    std::vector<bool> found(3, false);
    for (Ref* object : *game()->getPlayerData()->getPlayerItemArray()) {
        auto* card = dynamic_cast<Item*>(object);
        if (!card || !card->isElementCard()) continue;
        for (int slot = 0; slot < 3; ++slot) {
            if (!found[slot] && card->itemID == ids[slot]) {
                found[slot] = true;
                break;
            }
        }
        if (found[0] && found[1] && found[2]) break;
    }
    return found;
}
// The reply's first three ids; a shorter list gives way to the three the
// old card needs (number, suit, attribute).
std::array<int, 3> evolutionElementIds(Item* oldCard, Array* reply)
{
    // Exactly the first three entries count, and an entry that is not an Integer becomes 0. A list
    // of two is ignored as a whole, not topped up from the old card.
    if (reply && reply->count() > 2) {
        std::array<int, 3> ids{};
        for (unsigned int i = 0; i < 3; ++i) {
            auto* id = dynamic_cast<Integer*>(reply->objectAtIndex(i));
            ids[i] = id ? id->getValue() : 0;
        }
        return ids;
    }
    if (!oldCard) return {0, 0, 0};
    return {game()->getElementCardIDForItem(oldCard, ItemElementCardGroup_Number),
            game()->getElementCardIDForItem(oldCard, ItemElementCardGroup_Suit),
            game()->getElementCardIDForItem(oldCard, ItemElementCardGroup_Attribute)};
}
}  // namespace

// Puts the selected card on the evolution panel. A card with an evolution id above 0 fills the
// panel through showEvolutionChoice; for another card, an earlier target is cleared if the game
// manager has one. Without a selected card only the sound plays.
void PlayerSettingLayer::equipEvolutionItem()
{
    SoundManager::sharedManager()->playsfx(SE_CardUndrag);
    Item* card = selectedItem.get();
    if (!card) return;
    if (card->itemEvolveID > 0) showEvolutionChoice(card);
    else if (game()->getUpgradingItem()) unequipUpgradingItem();
    shrinkDetailInto(upgradeTargetSprite.get());
    greyOutCell(card);
    setEquipItemDetailDesLayerAnim(upgradeTargetSprite.get(), upgradeDevilCardLayer.get(), Vec2(0, 0));
}

void PlayerSettingLayer::showEvolutionChoice(Item* card)
{
    if (upgradeTargetSprite) {
        upgradeTargetSprite->setVisible(true);
        upgradeTargetSprite->setItemDevilCardSprite(card->itemID);
        upgradeTargetSprite->setItemSpriteLevel(card->itemCurLevel);
        upgradeTargetSprite->uniqueID = card->itemUniqueID;
    }
    if (evolutionResultSprite) {
        evolutionResultSprite->setVisible(true);
        evolutionResultSprite->setItemDevilCardSprite(card->itemEvolveID);
        // The preview shows the evolved card at level 1, whatever level the current card has
        // reached.
        evolutionResultSprite->setItemSpriteLevel(1);
    }
    card->setItemUpgrading(true);
    const int ids[3] = {game()->getElementCardIDForItem(card, ItemElementCardGroup_Number),
                        game()->getElementCardIDForItem(card, ItemElementCardGroup_Suit),
                        game()->getElementCardIDForItem(card, ItemElementCardGroup_Attribute)};
    const std::vector<bool> owned = ownedElements(ids);
    for (int slot = 0; slot < 3; ++slot) {
        ItemSprite* sprite = feederSlot(slot);
        if (!sprite) continue;
        sprite->setVisible(true);
        sprite->setItemElementCardSprite(ids[slot], ids[slot] > 0);
        // The tint covers the slot's children as well, so it comes after the sprite has been set
        // for the id.
        setColorForAllChild(sprite, owned[slot] ? kLit : kDimmed);
        if (owned[slot] && sprite->faceSprite) sprite->faceSprite->runAnimations("Shining");
    }
    // The run button needs all three elements; two out of three keep it hidden. The player's gold
    // is not compared here.
    const bool all = owned[0] && owned[1] && owned[2];
    if (runMenuItemLable) runMenuItemLable->setVisible(all);
    if (runMenuItem) runMenuItem->setVisible(all);
    // Rarity times 300 times maximum level: rarity 4 with maximum level 30 costs 36000. The value
    // is kept so that getEvolutionGold can return it later.
    evolutionGold = card->itemRarity * 300 * card->itemMaxLevel;
    setTextIfAny(evolutionCostLabel.get(), formatString("%d", evolutionGold));
    if (upgradeCostLabel) upgradeCostLabel->setVisible(false);
}

// Empties the panel: target, preview, then the three element slots, each first released through
// unequipElementItem and then drawn empty. The cost text goes too, while evolutionGold keeps its
// last value here.
void PlayerSettingLayer::unequipEvolutionItem()
{
    if (upgradeTargetSprite) upgradeTargetSprite->setEmptySlot();
    if (evolutionResultSprite) evolutionResultSprite->setEmptySlot();
    for (int slot = 0; slot < 3; ++slot) unequipElementItem(slot);
    for (int slot = 0; slot < 3; ++slot) {
        if (ItemSprite* sprite = feederSlot(slot)) sprite->setEmptySlot();
    }
    setTextIfAny(evolutionCostLabel.get(), "");
}

// The room registers as handler before sending, so that the answer can reach devilEvolveCompleted.
// The card sent is the game manager's upgrading item, not selectedItem.
void PlayerSettingLayer::evolveDevilCard()
{
    ServerManager* client = ServerManager::sharedManager();
    client->setPlayerSettingEventHandler(this);
    client->playerSetting_devilEvolution(game()->getUpgradingItem());
}

void PlayerSettingLayer::devilEvolveCompleted(bool success, Item* oldCard, Item* newCard, Array* elementIds)
{
    if (success) evolutionDevilCardCompleted(oldCard, newCard, elementIds);
}

// Shows the outcome and brings the room up to date. A null new card skips the board, but the save,
// the inventory reload and the gold refresh still run.
void PlayerSettingLayer::evolutionDevilCardCompleted(Item* oldCard, Item* newCard, Array* elementIds)
{
    SoundManager::sharedManager()->playsfx(SE_LevelUp);
    actionInProgress = true;
    if (runMenuItem) runMenuItem->setVisible(false);
    if (newCard) showEvolutionResult(newCard, evolutionElementIds(oldCard, elementIds));
    RecordStoreManager::sharedManager()->save();
    if (upgradeAnimLayer && upgradeAnimLayer->upgradeBonus) upgradeAnimLayer->upgradeBonus->setVisible(true);
    // True asks for a fresh list instead of the sorted cache, because the evolution has changed
    // the owned cards.
    loadItemDevilCardLayer(true);
    setTextIfAny(curGoldNum.get(), formatString("%d", game()->getGoldCnt()));
    if (GameMenuLayer* menu = hub()) menu->refreshPlayerInfoLayer();
}
