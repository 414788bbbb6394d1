// PlayerSettingLayer: the owned-card inventory: the cached, sorted list,
// the twenty cells of a page with each mode's rules, the fill label and the
// page buttons.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
// Shows one page of the owned cards in twenty cells. loadItemDevilCardLayer asks
// getPlayerItemArray for the sorted list, picks the slice for itemPageNum and hands each cell to
// the filler for an empty slot, a devil card or an element card; the card fillers apply
// settingMode and switch touch on or off. The sorted list is cached beside a copy of the owned
// order and the sort setting used, and is rebuilt when either differs or on reload. The page
// buttons change itemPageNum and load the page again without a forced reload.
constexpr int kCellsPerPage = 20;

enum SortSetting {
    Sort_Level = 0,
    Sort_Obtained = 1,
    Sort_HP = 2,
    Sort_Cost = 3,
    Sort_Grouping = 4,
    Sort_Rarity = 5,
    Sort_Attack = 6,
    Sort_Recovery = 7,
};

int sortSetting() { return GameManager::sharedManager()->getSystemData()->cardSortType; }

double keyOf(Item* card, int setting)
{
    GameManager* game = GameManager::sharedManager();
    switch (setting) {
    case Sort_Level: return card->getItemCurLevel();
    // Orders by itemID, with element cards raised by 1000: element card 5 gets 1005 and follows
    // devil card 300.
    case Sort_Obtained: return card->itemID + (card->isElementCard() ? 1000 : 0);
    case Sort_HP: return game->getDevilCardHP(card);
    case Sort_Cost: return game->getDevilCardCost(card);
    case Sort_Rarity: return card->itemRarity;
    case Sort_Attack: return game->getDevilCardATK(card);
    case Sort_Recovery: return game->getDevilCardREC(card);
    default: return 0;
    }
}

// The passes from the back swap only strictly out-of-order neighbours, so the
// order they reach is the stable order of the keys: computed once per card.
std::vector<Item*> sortedByKey(const std::vector<Item*>& cards, int setting)
{
    std::vector<double> keys(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) keys[i] = keyOf(cards[i], setting);
    std::vector<size_t> order(cards.size());
    std::iota(order.begin(), order.end(), 0);
    // Sort_Obtained runs upward, the other settings put the largest value first. Equal keys keep
    // the owned order because the sort is stable.
    const bool smallestFirst = setting == Sort_Obtained;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return smallestFirst ? keys[a] < keys[b] : keys[a] > keys[b];
    });
    std::vector<Item*> sorted;
    sorted.reserve(cards.size());
    for (size_t index : order) sorted.push_back(cards[index]);
    return sorted;
}

// The grouping order: devil cards by suit (hearts, spades, clubs, diamonds,
// then those without a suit), then element cards: number, suit (hearts,
// spades, clubs, diamonds), attribute (Thunder, Wood, Fire, Water),
// experience; each group in the owned order. A card the groups do not place
// (an element value outside its group, an unknown group) goes to the end,
// after every placed card, in the order met.
int groupRank(Item* card)
{
    if (card->isDevilCard()) {
        switch (GameManager::sharedManager()->getDevilCardSuit(card->itemID)) {
        case CardSuit_Heart: return 0;
        case CardSuit_Spade: return 1;
        case CardSuit_Club: return 2;
        case CardSuit_Diamond: return 3;
        default: return 4;
        }
    }
    const int value = card->elementCardValue;
    switch (card->elementCardGroup) {
    case ItemElementCardGroup_Number: return 10;
    case ItemElementCardGroup_Suit:
        switch (value) {
        case CardSuit_Heart: return 11;
        case CardSuit_Spade: return 12;
        case CardSuit_Club: return 13;
        case CardSuit_Diamond: return 14;
        default: return 100;
        }
    // Attribute values 1 to 4 give ranks 15 to 18, between the last suit's 14 and experience's 20;
    // a value outside the range gets 100.
    case ItemElementCardGroup_Attribute: return value >= AttributeType_Thunder && value <= AttributeType_Water ? 14 + value : 100;
    case ItemElementCardGroup_Experience: return 20;
    default: return 100;
    }
}

std::vector<Item*> groupedBySuitAndElement(const std::vector<Item*>& cards)
{
    std::vector<int> ranks(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) ranks[i] = groupRank(cards[i]);
    std::vector<size_t> order(cards.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
    std::vector<Item*> sorted;
    sorted.reserve(cards.size());
    for (size_t index : order) sorted.push_back(cards[index]);
    return sorted;
}

// Entries that aren't Item are dropped, so the result can be shorter than the list; a null list
// gives an empty one.
std::vector<Item*> cardsOf(Array* list)
{
    std::vector<Item*> cards;
    if (!list) return cards;
    cards.reserve(list->count());
    for (Ref* object : *list)
        if (auto* card = dynamic_cast<Item*>(object)) cards.push_back(card);
    return cards;
}

Array* arrayOf(const std::vector<Item*>& cards)
{
    Array* list = Array::createWithCapacity(static_cast<unsigned int>(cards.size()));
    for (Item* card : cards) list->addObject(card);
    return list;
}

void tintTree(Node* node, uint8_t level)
{
    if (!node) return;
    node->runAction(TintTo::create(0.01f, level, level, level));
    for (Node* child : node->getChildren()) child->runAction(TintTo::create(0.01f, level, level, level));
}
}  // namespace

// ---- the list --------------------------------------------------------------------------------

bool PlayerSettingLayer::checkArray(Array* a, Array* b)
{
    // Equal means the same unique ids at the same places: order counts, levels and other values
    // don't. A null list or an entry that isn't Item makes the two differ.
    if (!a || !b || a->count() != b->count()) return false;
    for (unsigned int i = 0; i < a->count(); ++i) {
        auto* left = dynamic_cast<Item*>(a->objectAtIndex(i));
        auto* right = dynamic_cast<Item*>(b->objectAtIndex(i));
        if (!left || !right || left->itemUniqueID != right->itemUniqueID) return false;
    }
    return true;
}

// Returns a new array and leaves list as it is; getPlayerItemArray relies on this to keep
// ownedItemCopy in the owned order for the next comparison.
Array* PlayerSettingLayer::sortObjectBySetting(Array* list) const
{
    const std::vector<Item*> cards = cardsOf(list);
    const int setting = sortSetting();
    switch (setting) {
    case Sort_Level:
    case Sort_Obtained:
    case Sort_HP:
    case Sort_Cost:
    case Sort_Rarity:
    case Sort_Attack:
    case Sort_Recovery: return arrayOf(sortedByKey(cards, setting));
    case Sort_Grouping: return arrayOf(groupedBySuitAndElement(cards));
    default: return arrayOf(cards);
    }
}

// Returns the cached list when the same ids stand in the same order and the setting hasn't
// changed. A card that just gained a level still passes that test, so a caller that needs the new
// order must pass reload. The pointer belongs to sortedItemArray and holds until the next rebuild.
Array* PlayerSettingLayer::getPlayerItemArray(bool reload)
{
    Array* owned = GameManager::sharedManager()->getPlayerData()->getPlayerItemArray();
    if (!owned) {
        sortedItemArray = Array::create();
        return sortedItemArray.get();
    }
    if (reload) {
        ownedItemCopy = nullptr;
        sortedItemArray = nullptr;
    }
    const int setting = sortSetting();
    if (!ownedItemCopy) {
        // A copy, not the live array: compared with itself the owned list could never show a
        // change.
        ownedItemCopy = owned->copy();
        sortKeySnapshot = Integer::create(setting);
    } else if (checkArray(owned, ownedItemCopy.get())) {
        // Same cards, other setting: note the new one and fall through to sort again; the copy
        // stays valid.
        if (!sortKeySnapshot || sortKeySnapshot->getValue() != setting) {
            sortKeySnapshot = Integer::create(setting);
        } else if (sortedItemArray && sortedItemArray->count() == ownedItemCopy->count()) {
            return sortedItemArray.get();
        }
    } else {
        // Cards were added, removed or reordered.
        ownedItemCopy = owned->copy();
        sortKeySnapshot = Integer::create(setting);
    }
    sortedItemArray = sortObjectBySetting(ownedItemCopy.get());
    return sortedItemArray.get();
}

// ---- the page ----------------------------------------------------------------------------------

void PlayerSettingLayer::loadItemDevilCardLayer(bool reload)
{
    // Held by a RefPtr so the list lives through the whole loop, even if sortedItemArray should be
    // replaced meanwhile.
    RefPtr<Array> list = getPlayerItemArray(reload);
    if (!list) list = Array::create();
    showPageButtons();
    if (cardBoardPageNum) cardBoardPageNum->setString(formatString("Page:%d", itemPageNum));
    for (int i = 0; i < kCellsPerPage; ++i) {
        ItemSprite* cell = inventoryCell(i);
        if (!cell) continue;
        // Pages count from 1 and cells from 0: cell 3 of page 2 gets index 23. Past the end of the
        // list the card is null and the cell becomes an empty slot.
        const int index = (itemPageNum - 1) * kCellsPerPage + i;
        cell->setEmptySlot();
        Item* card = index >= 0 && index < static_cast<int>(list->count())
                         ? dynamic_cast<Item*>(list->objectAtIndex(static_cast<unsigned int>(index)))
                         : nullptr;
        if (!card)
            fillEmptyCell(cell, index);
        else if (card->isElementCard())
            fillElementCardCell(cell, card);
        else
            fillDevilCardCell(cell, card);
    }
    setItemPageNumLabel();
}

void PlayerSettingLayer::showPageButtons()
{
    // The right button is set both ways, the left one is just hidden on page 1; setNextPage is
    // what shows it again.
    if (nextPageRightBut) nextPageRightBut->setVisible(itemPageNum < GameManager::sharedManager()->getBackpackPageNum());
    if (nextPageLeftBut && itemPageNum == 1) nextPageLeftBut->setVisible(false);
}

// Clears what an earlier card left: mark, tint, talent info and id. index decides whether the
// frame shows: with a capacity of 30, page 2 shows its first ten cells, index 20 to 29, and hides
// the rest. The id -1 and the disabled touch keep the cell from standing for a card.
void PlayerSettingLayer::fillEmptyCell(ItemSprite* cell, int index)
{
    cell->showInUseMark = false;
    tintTree(cell->faceSprite.get(), 255);
    cell->removeChildByTag(kInUseMarkerTag, true);
    // Frames up to the backpack's capacity, nothing beyond.
    cell->setVisible(index < GameManager::sharedManager()->getBackpackSize());
    cell->setEmptySlot();
    cell->hideLeaderTalentCardInfo();
    cell->uniqueID = -1;
    cell->slotTouchDisabled = true;
}

void PlayerSettingLayer::fillDevilCardCell(ItemSprite* cell, Item* card)
{
    cell->setVisible(true);
    cell->setEmptySlot();
    cell->hideLeaderTalentCardInfo();
    cell->setItemDevilCardSprite(card->itemID);
    cell->setItemSpriteLevel(card->itemCurLevel);
    cell->uniqueID = card->itemUniqueID;
    // Starts enabled because applyDevilCellRules can just switch touch off, not on; the result
    // then decides which of the two helpers runs.
    cell->slotTouchDisabled = false;
    applyDevilCellRules(cell, card);
    if (cell->slotTouchDisabled) {
        const Size size = cell->getContentSize();
        setDevilCardItemSpriteDisableTouch(card->itemUniqueID, cell->showInUseMark, Vec2(size.width / 2, size.height / 2));
    } else {
        setDevilCardItemSpriteEnableTouch(card->itemUniqueID);
    }
}

// Applies the current mode's rules to a cell the caller has just enabled. The mark and the touch
// are separate: a selected card is disabled and marked, while a busy one is disabled without a
// mark.
void PlayerSettingLayer::applyDevilCellRules(ItemSprite* cell, Item* card)
{
    Item* target = GameManager::sharedManager()->getUpgradingItem();
    const bool busy = card->isElement() || card->isSelling();
    switch (settingMode) {
    case PlayerSettingModeEquip:
    case PlayerSettingModeSell:
    case PlayerSettingModeUpgrade:
        // Without a target the player is still choosing the card to upgrade, so one at its highest
        // level is refused: level 30 of 30 is disabled, 29 isn't.
        if (settingMode == PlayerSettingModeUpgrade && !target) {
            cell->showInUseMark = false;
            if (busy || card->getItemCurLevel() >= card->itemMaxLevel) cell->slotTouchDisabled = true;
            break;
        }
        cell->showInUseMark = false;
        if (card->isSelected()) {
            cell->slotTouchDisabled = true;
            cell->showInUseMark = true;
        }
        // Runs after the selected check so that it wins: a card both selected and selling ends
        // disabled and unmarked. The upgrade target can't feed itself or be sold, but equip mode
        // doesn't hold it back.
        if (busy || (settingMode != PlayerSettingModeEquip && card == target)) {
            cell->slotTouchDisabled = true;
            cell->showInUseMark = false;
        }
        break;
    case PlayerSettingModeEvolve:
        cell->showInUseMark = false;
        if (card->itemEvolveID <= 0) cell->slotTouchDisabled = true;
        break;
    default: break;
    }
}

bool PlayerSettingLayer::elementCellDisabled(const ItemSprite* cell, Item* card) const
{
    Item* target = GameManager::sharedManager()->getUpgradingItem();
    const bool busy = card == target || card->isElement() || card->isSelling();
    switch (settingMode) {
    case PlayerSettingModeEquip:
    case PlayerSettingModeEvolve: return true;
    // Element cards can be picked once a card to upgrade is set; the null test comes first, so the
    // id is read from a real target.
    case PlayerSettingModeUpgrade: return !target || busy || target->itemUniqueID == -1;
    case PlayerSettingModeSell: return busy;
    default: return cell->slotTouchDisabled;  // the stats and hero views leave the flag as it was
    }
}

void PlayerSettingLayer::fillElementCardCell(ItemSprite* cell, Item* card)
{
    cell->setVisible(true);
    cell->setEmptySlot();
    cell->setItemElementCardSprite(card->itemID, true);
    cell->setItemSpriteMaxLevel();
    cell->showInUseMark = false;
    cell->uniqueID = card->itemUniqueID;
    // Called with the old flag still in place, as the default branch of elementCellDisabled reads
    // it.
    cell->slotTouchDisabled = elementCellDisabled(cell, card);
    if (cell->slotTouchDisabled)
        setDevilCardItemSpriteDisableTouch(card->itemUniqueID, false, Vec2(0, 0));
    else
        setDevilCardItemSpriteEnableTouch(card->itemUniqueID);
}

void PlayerSettingLayer::setItemPageNumLabel()
{
    if (!itemPageNumLabel) return;
    GameManager* game = GameManager::sharedManager();
    Array* owned = game->getPlayerData()->getPlayerItemArray();
    const int count = owned ? static_cast<int>(owned->count()) : 0;
    const int capacity = game->getBackpackSize();
    itemPageNumLabel->setString(formatString("%d / %d", count, capacity));
    // Red just above the capacity: 50 / 50 stays white, 51 / 50 turns red.
    itemPageNumLabel->setColor(count > capacity ? Color3B(255, 0, 0) : Color3B(255, 255, 255));
}

// ---- page buttons ------------------------------------------------------------------------------

void PlayerSettingLayer::setNextPage(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (auto* button = dynamic_cast<Node*>(sender))
        button->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f, 1.2f), ScaleTo::create(0.1f, 1, 1)));
    const int pages = GameManager::sharedManager()->getBackpackPageNum();
    if (itemPageNum < pages) {
        ++itemPageNum;
        loadItemDevilCardLayer(false);
    }
    if (nextPageLeftBut) nextPageLeftBut->setVisible(true);
    if (itemPageNum >= pages && nextPageRightBut) nextPageRightBut->setVisible(false);
    if (cardBoardPageNum) cardBoardPageNum->setString(formatString("Page:%d", itemPageNum));
}

void PlayerSettingLayer::setPrevPage(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    // The x scale stays negative through the bounce because this button is drawn mirrored; ending
    // at 1 would flip it.
    if (auto* button = dynamic_cast<Node*>(sender))
        button->runAction(Sequence::create(ScaleTo::create(0.1f, -1.2f, 1.2f), ScaleTo::create(0.1f, -1, 1)));
    if (itemPageNum > 1) {
        --itemPageNum;
        loadItemDevilCardLayer(false);
    }
    if (nextPageRightBut) nextPageRightBut->setVisible(true);
    if (itemPageNum <= 1 && nextPageLeftBut) nextPageLeftBut->setVisible(false);
}
