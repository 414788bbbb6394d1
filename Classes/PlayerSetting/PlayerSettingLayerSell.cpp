// PlayerSettingLayer: selling up to five cards from the sale slots: marking
// and unmarking (the marked cards always fill slots 0 up), the prices and
// total, the confirmation and the answer.
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/SellItemPopup.h"
#include "Tools/ServerManager.h"
#include "actions/DelayTime.h"
#include "actions/EaseBounceOut.h"
#include "actions/FadeIn.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"

using namespace engine;

namespace {
constexpr int kSaleSlots = 5;

// An element card is priced by its ID alone; a devil card's price also takes its level.
int priceOf(Item* card)
{
    GameManager* game = GameManager::sharedManager();
    return card->isElementCard() ? game->getItemSoldGoldFromElementCard(card->itemID)
                                 : game->getItemSoldGoldFromDevilCard(card->itemID, card->itemCurLevel);
}

// Null for an index outside the list, so callers can skip a slot that has no sprite or label. The
// cast is unchecked: T must be the class the list really holds, and the list must not be null.
template <typename T>
T* entry(Array* list, int index)
{
    return index >= 0 && index < static_cast<int>(list->count())
               ? static_cast<T*>(list->objectAtIndex(static_cast<unsigned int>(index)))
               : nullptr;
}

// The panel shakes once after a card lands in it.
Action* shake()
{
    // The four MoveBy steps add up to zero, x as -3 + 3 - 3 + 3 and y as 3 + 3 - 3 - 3; the
    // closing MoveTo pins the panel to exactly (0, 0).
    return Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.025f, Vec2(-3, 3)),
                            MoveBy::create(0.05f, Vec2(3, 3)), MoveBy::create(0.05f, Vec2(-3, -3)),
                            MoveBy::create(0.05f, Vec2(3, -3)), MoveTo::create(0.025f, Vec2(0, 0)));
}
}  // namespace

void PlayerSettingLayer::equipSellItem(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_CardUndrag);
    GameManager* game = GameManager::sharedManager();
    // Asked before the card is marked; the same number then picks the sprite and the price label.
    const int slot = game->getItemSellingPos();
    // Five cards marked already: the sixth does nothing.
    if (!selectedItem || slot < 0 || slot >= kSaleSlots) return;
    Item* card = selectedItem.get();
    card->setItemSellingPos(slot);
    if (ItemSprite* sprite = entry<ItemSprite>(getSellingItemSpriteArry(), slot)) landOnSale(sprite, card);
    if (itemSellLayer) {
        itemSellLayer->stopAllActions();
        // A second card may land during a shake. Without the reset the MoveBy steps would start
        // from wherever the panel was stopped.
        itemSellLayer->setPosition(Vec2(0, 0));
        itemSellLayer->runAction(shake());
    }
    if (LabelTTF* price = entry<LabelTTF>(getSellingItemPriceLabelArry(), slot)) {
        price->setVisible(true);
        price->setString(formatString("$%d", priceOf(card)));
    }
    // The card's own sprite stops taking touches while the card is marked, until unequipSellItem
    // turns them on again.
    setDevilCardItemSpriteDisableTouch(card->itemUniqueID, false, Vec2(0, 0));
    if (sellGold) sellGold->setString(formatString("%d", game->getItemTotSoldGold()));
    loadItemDevilCardLayer(false);
}

void PlayerSettingLayer::landOnSale(ItemSprite* sprite, Item* card)
{
    sprite->setVisible(true);
    if (card->isElementCard()) {
        sprite->setItemElementCardSprite(card->itemID, true);
        sprite->setItemSpriteMaxLevel();
    } else {
        sprite->setItemDevilCardSprite(card->itemID);
        sprite->setItemSpriteLevel(card->itemCurLevel);
    }
    if (LabelBMFont* level = sprite->slotLevelLabel.get()) {
        // Stays hidden for 0.4 s, well after the face has settled at 0.2 s.
        level->setOpacity(0);
        level->runAction(Sequence::create(DelayTime::create(0.4f), FadeIn::create(0.1f)));
    }
    if (CardSprite* face = sprite->faceSprite.get()) {
        face->setScale(0);
        // An earlier landing is stopped first, or two scale actions would work against each other.
        // The new one goes from 1.3 to 1 and ends at 0.2 s, just as the panel's shake comes out of
        // its own delay.
        face->stopAllActions();
        face->setScale(1.3f);
        face->runAction(Sequence::create(DelayTime::create(0.1f), EaseBounceOut::create(ScaleTo::create(0.1f, 1))));
    }
}

void PlayerSettingLayer::unequipSellItemAction(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_CardDrag);
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    // The sender's tag carries the slot number. A slot with no card finds none, and nothing
    // changes.
    if (Item* card = GameManager::sharedManager()->getItemBySellingPos(node->getTag())) unequipSellItem(card);
}

void PlayerSettingLayer::unequipSellItem(Item* card)
{
    if (!card) return;
    GameManager* game = GameManager::sharedManager();
    // The mark comes off first, so that the position reset, the reload of the sell layer and the
    // total below work without this card.
    card->removeFromSelling();
    setDevilCardItemSpriteEnableTouch(card->itemUniqueID);
    game->resetSellItemPos();
    loadSellLayer();
    if (sellGold) sellGold->setString(formatString("%d", game->getItemTotSoldGold()));
}

void PlayerSettingLayer::sellItemAction(Ref*)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (GameManager::sharedManager()->isSellingSlotEmpty()) return;
    GamePopupManager::sharedInstance()->showPopup(SellItemPopup::create(), nullptr, getParent(), getZOrder(), this);
}

// Only sends the request; the slots are cleared in sellItemCompleted.
void PlayerSettingLayer::sellItem() { ServerManager::sharedManager()->playerSetting_sellItem(); }

void PlayerSettingLayer::sellItemCompleted()
{
    log("PlayerSetting::sellItemCompleted()");
    GameManager* game = GameManager::sharedManager();
    GameMenuLayer* menu = hub();
    if (menu) menu->refreshPlayerInfoLayer();
    RefPtr<Array> sprites = getSellingItemSpriteArry();
    RefPtr<Array> prices = getSellingItemPriceLabelArry();
    for (int slot = 0; slot < kSaleSlots; ++slot) {
        if (ItemSprite* sprite = entry<ItemSprite>(sprites.get(), slot)) sprite->setEmptySlot();
        if (LabelTTF* price = entry<LabelTTF>(prices.get(), slot)) price->setVisible(false);
    }
    // The item count and the gold are read from the game's data, so that data must already reflect
    // the sale when this method is called.
    Array* owned = game->getPlayerData()->getPlayerItemArray();
    if (inventorySpace)
        inventorySpace->setString(formatString("%d / %d", static_cast<int>(owned->count()), game->getBackpackSize()));
    if (currentGold) currentGold->setString(formatString("%d", game->getGoldCnt()));
    if (sellGold) sellGold->setString("0");
    loadItemDevilCardLayer(true);
    if (menu) menu->refreshPlayerInfoLayer();
}
