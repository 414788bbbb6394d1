// GameManager: owned cards, team, selling, hero cards, upgrades, evolution
// and battle rewards.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/RewardSetManager.h"
#include "Core/FriendData.h"
#include "Core/FriendListData.h"
#include "Core/GameData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/Utilities.h"
#include "Core/PlayerData.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "base/Log.h"
#include "base/Random.h"

using engine::Array;

namespace {


// Manages the cards a player owns, which sit in a single list in PlayerData. Team, materials,
// selling and upgrading have no lists of their own: a card takes part through its position fields
// or flag, and the lookups scan the owned list for them. Removing a card from that list therefore
// takes it out of all these roles at once. Upgrading reads the marked materials for EXP and poker
// hand, then updateItemEXP() raises the card level by level. Battle rewards wait in
// _rewardItemArray until updatePlayerReward() hands them over.
template <class Test>
Item* firstItem(Array* items, Test test)
{
    if (!items) return nullptr;
    for (engine::Ref* object : *items) {
        auto* item = dynamic_cast<Item*>(object);
        if (item && test(item)) return item;
    }
    return nullptr;
}

// Returns a new array that is empty, not null, when the list is missing or nothing matches, so
// callers can count or loop over it directly. Taking cards out of the result leaves the owned list
// alone.
template <class Test>
Array* itemsWhere(Array* items, Test test)
{
    Array* found = Array::create();
    if (!items) return found;
    for (engine::Ref* object : *items) {
        auto* item = dynamic_cast<Item*>(object);
        if (item && test(item)) found->addObject(item);
    }
    return found;
}

// Keys are stored as decimal text in the unlocked and show lists. textIsKey() is the matching
// reader.
engine::String* keyText(int key)
{
    return engine::String::createWithFormat("%d", key);
}

bool textIsKey(engine::Ref* object, int key)
{
    auto* text = dynamic_cast<engine::String*>(object);
    return text && text->intValue() == key;
}

// One stage of an EXP gain, with the numbers stored as text. Level and maximum level are read from
// the card here, so it must be called before the card is raised.
engine::Dictionary* stepRecord(Item* card, int cur, int earned)
{
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::createWithFormat("%d", card->itemEXPCurve), "itemEXPCurveTypeStr");
    record->setObject(engine::String::createWithFormat("%d", cur), "itemCurEXPStr");
    record->setObject(engine::String::createWithFormat("%d", earned), "itemEarnedEXP");
    record->setObject(engine::String::createWithFormat("%d", card->itemCurLevel), "itemLevelStr");
    record->setObject(engine::String::createWithFormat("%d", card->itemMaxLevel), "itemMaxLevelStr");
    return record;
}

}  // namespace

Array* GameManager::ownedItems() const
{
    return getPlayerData()->getPlayerItemArray();
}

// ---- team -----------------------------------------------------------------------

Array* GameManager::getPlayerSelectedItemArry() const
{
    // The cards come in the order of the owned list, not by slot. Use
    // getPlayerSelectedItemEquipmentArry() for slot order and without the friend's card.
    Array* team = itemsWhere(ownedItems(), [](Item* item) { return item->itemSelectedPos >= 0 && item->itemSelectedPos <= 4; });
    if (Item* partner = getFriendPartnerItem()) {
        // Slot 5, just after the player's own slots 0 to 4, marks the friend's card. It is set on
        // a card built for this call and touches nothing the player owns.
        partner->setItemSelectedPos(5);
        team->addObject(partner);
    }
    return team;
}

// In slot order with empty slots left out, so an index in the result need not equal the slot
// number.
Array* GameManager::getPlayerSelectedItemEquipmentArry() const
{
    Array* team = Array::create();
    for (int slot = 0; slot <= 4; ++slot) {
        if (Item* item = getItemBySelectedPos(slot)) team->addObject(item);
    }
    return team;
}

Item* GameManager::getItemBySelectedPos(int pos) const
{
    return firstItem(ownedItems(), [pos](Item* item) { return item->itemSelectedPos == pos; });
}

// The lowest free team slot, or -1 when all five are taken.
int GameManager::getAvailableSelectedPos() const
{
    for (int slot = 0; slot <= 4; ++slot) {
        if (!getItemBySelectedPos(slot)) return slot;
    }
    return -1;
}

// ---- materials and upgrading card ------------------------------------------------

Array* GameManager::getPlayerElementItemArry() const
{
    return itemsWhere(ownedItems(), [](Item* item) { return item->itemElementPos >= 0; });
}

Item* GameManager::getItemByElementPos(int pos) const
{
    return firstItem(ownedItems(), [pos](Item* item) { return item->itemElementPos == pos; });
}

// The lowest free material slot. The answer is also 0 when slots 0 to 2 are all taken, so check
// isUpgradeReady() where the difference matters.
int GameManager::getAvailableElementPos() const
{
    for (int slot = 0; slot <= 2; ++slot) {
        if (!getItemByElementPos(slot)) return slot;
    }
    return 0;
}

// Evolving gives each element group a fixed slot: suit cards 1, attribute cards 2. Everything
// else, null and number cards included, gets 0.
int GameManager::getAvailableElementPosForEvolve(Item* item) const
{
    if (!item || !item->isElementCard()) return 0;
    if (item->elementCardGroup == ItemElementCardGroup_Suit) return 1;
    if (item->elementCardGroup == ItemElementCardGroup_Attribute) return 2;
    return 0;
}

namespace {
// The card room's current upgrading card, reached through the hub.
Item* cardRoomUpgradingItem()
{
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    // Hub and room may each be missing, for instance when the screen is not open. The result is
    // then null and callers fall back on the itemUpgrading flags.
    PlayerSettingLayer* room = hub ? hub->getPlayerSettingLayer() : nullptr;
    return room ? room->getCurUpgradingItem() : nullptr;
}
}  // namespace

// The card room's choice wins over the flag stored on a card. The flag decides only when the room
// has none.
Item* GameManager::getUpgradingItem() const
{
    if (Item* current = cardRoomUpgradingItem()) return current;
    return firstItem(ownedItems(), [](Item* item) { return item->itemUpgrading; });
}

void GameManager::removeallUpgradingItem()
{
    // While the card room holds a card, getUpgradingItem() answers that one, and the flags are
    // left as they are.
    if (cardRoomUpgradingItem()) return;
    for (engine::Ref* object : *ownedItems()) {
        if (auto* item = dynamic_cast<Item*>(object)) item->setItemUpgrading(false);
    }
}

// ---- selling ---------------------------------------------------------------------

Item* GameManager::getItemBySellingPos(int pos) const
{
    return firstItem(ownedItems(), [pos](Item* item) { return item->itemSellingPos == pos; });
}

// One past the highest position in use, or 0 when nothing is marked. Gaps are not filled:
// positions 0 and 2 give 3, and after resetSellItemPos() has closed the gap the answer is 2.
int GameManager::getItemSellingPos() const
{
    int highest = -1;
    for (engine::Ref* object : *ownedItems()) {
        auto* item = dynamic_cast<Item*>(object);
        if (item && item->itemSellingPos > highest) highest = item->itemSellingPos;
    }
    return highest + 1;
}

// Closes gaps among positions 0 to 4 while keeping the order, so 0, 2, 4 become 0, 1, 2.
void GameManager::resetSellItemPos()
{
    for (int slot = 0; slot <= 4; ++slot) {
        if (getItemBySellingPos(slot)) continue;
        Item* next = nullptr;
        for (int later = slot + 1; later <= 4 && !next; ++later) next = getItemBySellingPos(later);
        // No marked card follows this empty slot, so the row is already closed up.
        if (!next) return;
        next->setItemSellingPos(slot);
    }
}

// The price grows in proportion to the level: a base of 50 gives 500 at level 10.
int GameManager::getItemSoldGoldFromDevilCard(int id, int level) const
{
    return level * integerOf(getDevilAlbumParamDataDict(id), "devilSoldGold");
}

int GameManager::getItemSoldGoldFromElementCard(int id) const
{
    return integerOf(getElementCardDataDict(id), "elementCardGold");
}

int GameManager::getItemTotSoldGold() const
{
    int total = 0;
    for (engine::Ref* object : *ownedItems()) {
        auto* item = dynamic_cast<Item*>(object);
        if (!item || !item->isSelling()) continue;
        total += item->isElementCard() ? getItemSoldGoldFromElementCard(item->itemID)
                                       : getItemSoldGoldFromDevilCard(item->itemID, item->itemCurLevel);
    }
    return total;
}

int GameManager::getSellingItemNum() const
{
    return static_cast<int>(itemsWhere(ownedItems(), [](Item* item) { return item->isSelling(); })->count());
}

void GameManager::sellAllItem()
{
    // The sum scans the owned list, so it must be taken before the cards are removed from it.
    int total = getItemTotSoldGold();
    // Each slot is emptied until no card is found, so cards that share a position all go.
    for (int slot = 0; slot <= 4; ++slot) {
        while (Item* item = getItemBySellingPos(slot)) ownedItems()->removeObject(item);
    }
    addPlayerGold(total);
}

// ---- owned list ------------------------------------------------------------------

int GameManager::getItemNewUniqueID()
{
    // Hands out the current number and moves the stored counter on, so each call uses one up even
    // if the caller drops it.
    return getGameData()->nextItemUniqueId++;
}

// Keeps the unique id the card already has, unlike addNewItem(), which sets one.
void GameManager::addPlayerItem(Item* item)
{
    if (item) ownedItems()->addObject(item);
}

// Builds a level 1 devil card and puts it in the owned list. A negative uniqueId draws a fresh
// number, while zero or more is taken as given, which lets evolveItem() keep the old card's
// identity.
Item* GameManager::addNewItem(int id, int uniqueId)
{
    Item* card = Item::createItemDevilCardFromDevil(id, 1);
    card->itemUniqueID = uniqueId >= 0 ? uniqueId : getItemNewUniqueID();
    ownedItems()->addObject(card);
    return card;
}

// Returns false for null or for a card that is not in the owned list, so true means the list
// really changed.
bool GameManager::removeItem(Item* item)
{
    if (!item || !ownedItems()->containsObject(item)) return false;
    ownedItems()->removeObject(item);
    return true;
}

Item* GameManager::getItemByUniqueID(int uniqueId) const
{
    return firstItem(ownedItems(), [uniqueId](Item* item) { return item->itemUniqueID == uniqueId; });
}

// Goes by the lowest itemID and not by list position. Of cards with equal ids the earliest wins,
// and an empty list gives null.
Item* GameManager::getItemFirstItem() const
{
    Item* lowest = nullptr;
    for (engine::Ref* object : *ownedItems()) {
        auto* item = dynamic_cast<Item*>(object);
        if (item && (!lowest || item->itemID < lowest->itemID)) lowest = item;
    }
    return lowest;
}

// ---- obtained and new cards ------------------------------------------------------

bool GameManager::isItemUnlocked(int key)
{
    // More than a query: a key that is not yet unlocked is also put on the show list, for
    // ifShowItem() to find later. Asking twice adds it twice.
    GameData* game = getGameData();
    if (Array* obtained = game->getPlayerUnlockedItemArry()) {
        for (engine::Ref* text : *obtained) {
            if (textIsKey(text, key)) return true;
        }
    }
    if (!game->getPlayerItemShowArray()) game->setPlayerItemShowArray(Array::create());
    game->getPlayerItemShowArray()->addObject(keyText(key));
    return false;
}

// Records the card as obtained and returns whether it already was before this call. The sign keeps
// two kinds of card apart in one list: updatePlayerReward() passes -1 for element cards, so id 7
// is stored as -7 there and as 7 for a devil card.
bool GameManager::setItemUnlocked(int id, int sign)
{
    int key = id * sign;
    bool unlocked = isItemUnlocked(key);
    if (!unlocked) {
        GameData* game = getGameData();
        if (!game->getPlayerUnlockedItemArry()) game->setPlayerUnlockedItemArry(Array::create());
        game->getPlayerUnlockedItemArry()->addObject(keyText(key));
    }
    return unlocked;
}

// Answers true for a card on the show list and takes it off in the same call. The next call for
// that card then depends on force and rarity alone.
bool GameManager::ifShowItem(int id, int sign, int rarity, bool force)
{
    int key = id * sign;
    if (Array* shown = getGameData()->getPlayerItemShowArray()) {
        for (engine::Ref* text : *shown) {
            if (textIsKey(text, key)) {
                // This changes the list being looped over and may even drop it, so the loop must
                // be left right after.
                removeItem(key);
                return true;
            }
        }
    }
    return force || rarity > 4;
}

// Takes a key off the show list. Despite the shared name it does not touch owned cards, which the
// overload with an Item pointer removes.
void GameManager::removeItem(int key)
{
    GameData* game = getGameData();
    Array* shown = game->getPlayerItemShowArray();
    if (!shown) return;
    // Runs from the end because each removal shifts the later entries, and a forward loop would
    // skip one. All copies go, since isItemUnlocked() can add a key more than once.
    for (unsigned int index = shown->count(); index-- > 0;) {
        if (textIsKey(shown->objectAtIndex(index), key)) shown->removeObjectAtIndex(index);
    }
    // An empty list is dropped. isItemUnlocked() creates it again when needed.
    if (shown->count() == 0) game->setPlayerItemShowArray(nullptr);
}

// ---- friends ---------------------------------------------------------------------

Item* GameManager::getFriendPartnerItem() const
{
    FriendListData* friends = getFriendListData();
    std::vector<FriendData*> candidates;
    // Random players come before friends, so someone in both lists is taken from the random one.
    // Either list may be null.
    for (Array* list : {friends->randomPlayerArray.get(), friends->friendArray.get()}) {
        if (!list) continue;
        for (engine::Ref* object : *list) {
            if (auto* f = dynamic_cast<FriendData*>(object)) candidates.push_back(f);
        }
    }
    for (FriendData* f : candidates) {
        if (f->playerId != friends->partnerPlayerId) continue;
        // The partner was found but has no card, so the search ends here without trying a later
        // entry with the same id.
        if (f->masterDevilId <= 0) return nullptr;
        // Built anew on each call and not added to the owned list, so changes to it are gone with
        // the next call.
        Item* card = Item::createItemDevilCardFromDevil(f->masterDevilId, 1);
        card->setItemLevel(f->masterDevilLevel);
        return card;
    }
    return nullptr;
}

// Picks n different players in random order. An n of 0 means all of them, and asking for more than
// there are gives all.
Array* GameManager::getRandomPlayerArray(int n) const
{
    Array* chosen = Array::create();
    Array* players = getFriendListData()->randomPlayerArray.get();
    int count = players ? static_cast<int>(players->count()) : 0;
    if (n == 0) n = count;
    std::vector<unsigned int> remaining;
    for (int index = 0; index < count; ++index) remaining.push_back(static_cast<unsigned int>(index));
    // The limit keeps remaining from running empty in the loop below, where the modulo would
    // divide by zero.
    int wanted = n < count ? n : count;
    while (static_cast<int>(chosen->count()) < wanted) {
        size_t pick = engine::arc4random() % remaining.size();
        chosen->addObject(players->objectAtIndex(remaining[pick]));
        // Used indices leave the pool, so no entry of the list is picked twice.
        remaining.erase(remaining.begin() + static_cast<long>(pick));
    }
    return chosen;
}

// ---- hero cards ------------------------------------------------------------------

Array* GameManager::getHeroCardAlbumArry() const
{
    return getPlayerData()->getPlayerHeroCardArray();
}

// Finds the player's own hero card with its progress, or null when the player has none of this
// type.
HeroCard* GameManager::getPlayerHeroCardByType(int type) const
{
    Array* heroes = getHeroCardAlbumArry();
    if (!heroes) return nullptr;
    for (engine::Ref* object : *heroes) {
        auto* hero = dynamic_cast<HeroCard*>(object);
        if (hero && hero->heroCardType == type) return hero;
    }
    return nullptr;
}

// Builds a hero card from the type alone and ignores the player's list, so it also serves for
// heroes not yet owned.
HeroCard* GameManager::getNormalHeroCardByType(int type) const
{
    return HeroCard::heroCard(type, nullptr);
}

int GameManager::getPlayerSelectedHeroCardType() const { return getPlayerData()->selectedHeroCardType; }
void GameManager::setPlayerSelectedHeroCard(int type) { getPlayerData()->selectedHeroCardType = type; }

std::string GameManager::getPlayerSelectedHeroCardName(int type) const
{
    engine::String* name = getNormalHeroCardByType(type)->heroCardDisplayName.get();
    return name ? name->getString() : "";
}

bool GameManager::isHeroCardUnlocked(int type) const
{
    HeroCard* hero = getPlayerHeroCardByType(type);
    return hero && hero->isUnlocked();
}

void GameManager::setLevelUpHeroCard(int type)
{
    if (HeroCard* hero = getPlayerHeroCardByType(type)) ++hero->heroCardCurLevel;
}

// Calling it again does no harm: a hero already in the list is returned as it is, with no second
// entry.
HeroCard* GameManager::setHeroCardUnlock(int type)
{
    if (HeroCard* hero = getPlayerHeroCardByType(type)) return hero;
    HeroCard* hero = HeroCard::heroCard(type, nullptr);
    hero->isHeroCardUnlocked = true;
    getHeroCardAlbumArry()->addObject(hero);
    return hero;
}

// ---- upgrade and evolution -------------------------------------------------------

bool GameManager::isUpgradeReady() const
{
    // Slots 0 to 2 must all be filled, so three marked cards are needed.
    return getPlayerElementItemArry()->count() == 3;
}

// Spends the earned EXP level by level and returns one record per stage. itemCurEXP is a running
// total, not the progress within a level. With totals of 100 for level 1 and 250 for level 2, a
// new card earning 180 gives a stage of 100 from 0, then one of 80 from 100, and ends at level 2
// with 180.
Array* GameManager::updateItemEXP(Item* card, int earned)
{
    engine::log("earnedEXP: %d", earned);
    Array* steps = Array::create();
    if (!card) return steps;
    for (;;) {
        int next = getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(card->itemEXPCurve), card->itemCurLevel);
        int cur = card->itemCurEXP;
        // Not enough to complete the level: the remainder is added and the loop ends.
        if (cur + earned < next) {
            steps->addObject(stepRecord(card, cur, earned));
            card->itemCurEXP += earned;
            return steps;
        }
        // Recorded before the level goes up, so the stage shows the level in which the EXP was
        // earned.
        steps->addObject(stepRecord(card, cur, next - cur));
        ++card->itemCurLevel;
        card->itemCurEXP = next;
        // Holds a card that was already at its maximum level at that level.
        if (card->itemCurLevel >= card->itemMaxLevel) card->itemCurLevel = card->itemMaxLevel;
        // The next level's threshold goes with the level, or the card would
        // show the old one until it is built again.
        card->setNextLevelEXP();
        // At the maximum level the EXP left over is dropped.
        if (card->itemCurLevel >= card->itemMaxLevel) return steps;
        // Uses the cur read before the change. The card's own value already equals next here, and
        // subtracting that would take nothing off.
        earned -= next - cur;
    }
}

float GameManager::getItemEXPPercentage(Item* card) const
{
    // A total of 0 ends here, since above level 1 it would lie below the level's start and give a
    // negative percentage.
    if (!card || card->itemCurEXP == 0) return 0.0f;
    auto curve = static_cast<DevilEXPCurveType>(card->itemEXPCurve);
    // The previous level's total is where this level begins, and for level 1 it is 0. A total of
    // 180 between 100 and 250 gives 80 / 150, about 53 percent.
    int start = getDevilCardLevelUpEXP(curve, card->itemCurLevel - 1);
    int end = getDevilCardLevelUpEXP(curve, card->itemCurLevel);
    if (end == start) return 0.0f;
    return static_cast<float>(card->itemCurEXP - start) / static_cast<float>(end - start) * 100.0f;
}

int GameManager::getEarnedEXPFromDevilCard(int id, int level) const
{
    return level * integerOf(getDevilAlbumParamDataDict(id), "devilEarnedEXP");
}

PokerHand GameManager::getElementCardPokerHand() const
{
    Array* line = Array::create();
    for (engine::Ref* object : *getPlayerElementItemArry()) {
        // The plain cast holds because itemsWhere() lets only Item objects into the array.
        auto* material = static_cast<Item*>(object);
        // Only devil cards bring their own card into the hand. Other materials stand in as blanks.
        line->addObject(material->isDevilCard() ? CardObject::devilCard(material->itemID) : CardObject::blankCard());
    }
    return DeckManager::sharedManager()->checkPokerHandForCardLineArray(line);
}

int GameManager::getUpgradeItemEXP() const
{
    PokerHand hand = getElementCardPokerHand();
    int sum = 0;
    for (engine::Ref* object : *getPlayerElementItemArry()) {
        auto* material = static_cast<Item*>(object);
        sum += material->isElementCard() ? material->itemElementEXP
                                         : getEarnedEXPFromDevilCard(material->itemID, material->itemCurLevel);
    }
    // The hand's percentage is a bonus on top of the sum: 200 EXP with 50 percent gives 300.
    // Dividing by 100.0 keeps the fraction until the final conversion.
    return toIntSafely(sum * ((PokerHandPercents[hand] + 100) / 100.0));
}

// Finds the first element card of the group that fits the given card, or -1. Number cards need
// only the same number, while suit and attribute cards must also pass isElementCardMatchRarity().
int GameManager::getElementCardIDForItem(Item* card, ItemElementCardGroup group) const
{
    if (!card) return -1;
    int num = getDevilCardNum(card->itemID);
    int suit = getDevilCardSuit(card->itemID);
    int attribute = getAttributeTypeFromCardSuit(static_cast<CardSuit>(suit));
    engine::Dictionary* all = getElementCardGeneralDict();
    int entries = all ? static_cast<int>(all->count()) : 0;
    // The number of entries serves as the highest id, so the table's ids must run from 1 without
    // gaps. A missing id is skipped, but one beyond the count is not reached.
    for (int id = 1; id <= entries; ++id) {
        engine::Dictionary* entry = getElementCardDataDict(id);
        if (!entry) continue;
        const engine::String* groupText = entry->valueForKey("elementCardGroup");
        ItemElementCardGroup entryGroup = Item::getItemElementCardGroupFromStr(groupText ? groupText->getString() : "");
        // The group is settled first, because what the value means depends on it.
        if (entryGroup != group) continue;
        const engine::String* info = entry->valueForKey("elementCardCardInfo");
        int value = Item::getItemElementCardTypeFromStr(entryGroup, info ? info->getString() : "");
        int rarity = integerOf(entry, "elementCardRarity");
        if (group == ItemElementCardGroup_Number && value == num) return id;
        if (group == ItemElementCardGroup_Suit && value == suit && isElementCardMatchRarity(card, rarity)) return id;
        if (group == ItemElementCardGroup_Attribute && value == attribute && isElementCardMatchRarity(card, rarity)) return id;
    }
    return -1;
}

// Cards of rarity 1 to 3 share the materials of rarity 3. Rarities 4 and 5 need their own, and any
// other rarity matches nothing.
bool GameManager::isElementCardMatchRarity(Item* card, int rarity)
{
    if (!card) return false;
    switch (card->itemRarity) {
    case 1:
    case 2:
    case 3: return rarity == 3;
    case 4: return rarity == 4;
    case 5: return rarity == 5;
    default: return false;
    }
}

bool GameManager::isAnyElementItemAlreadyUsedForUpgrade(ItemElementCardGroup group, int value) const
{
    return firstItem(ownedItems(), [group, value](Item* item) {
               // Group and value are compared together, since the same number can stand for a card
               // number, a suit or an attribute.
               return item->isElementCard() && item->elementCardGroup == group && item->elementCardValue == value &&
                      item->isElement();
           }) != nullptr;
}

bool GameManager::isEvolveItemNeedThisElement(Item* material) const
{
    if (!material || !material->isElementCard()) return false;
    Item* card = getUpgradingItem();
    if (!card) return false;
    // A card that is not ready to evolve takes any element card. The checks below apply only to
    // evolving.
    if (!card->isReadyToEvolve()) return true;
    if (material->itemRarity <= card->itemRarity) return false;
    int group = material->elementCardGroup;
    int value = material->elementCardValue;
    int wanted = -1;
    if (group == ItemElementCardGroup_Number) wanted = getDevilCardNum(card->itemID);
    else if (group == ItemElementCardGroup_Suit) wanted = getDevilCardSuit(card->itemID);
    else if (group == ItemElementCardGroup_Attribute) wanted = getAttributeTypeFromCardSuit(getDevilCardSuit(card->itemID));
    else return false;
    // Each requirement is met once: a second card with the same group and value is refused.
    return value == wanted && !isAnyElementItemAlreadyUsedForUpgrade(static_cast<ItemElementCardGroup>(group), value);
}

// Replaces the upgrading card by the one whose id is one higher. The new card starts at level 1
// and takes over the unique id, so references by that id still find it.
Item* GameManager::evolveItem()
{
    Item* card = getUpgradingItem();
    if (!card) return nullptr;
    // The owned list may hold the last reference. Without this one the card could be destroyed by
    // the removal while its ids are still needed below.
    engine::RefPtr<Item> keep(card);
    removeItem(card);
    return addNewItem(keep->itemID + 1, keep->itemUniqueID);
}

// Removes the materials from the owned list for good, not just from their slots. Read
// getUpgradeItemEXP() first, as it needs the cards.
void GameManager::removeAllElementItem()
{
    for (int slot = 0; slot <= 2; ++slot) {
        if (Item* item = getItemByElementPos(slot)) ownedItems()->removeObject(item);
    }
}

// ---- battle rewards --------------------------------------------------------------

int GameManager::addPlayerRewardItem()
{
    // A current devil must be set, because it is used without a null check.
    PlayerDevil* devil = _devil.get();
    std::string key = devil->getRewardSet() ? devil->getRewardSet()->getString() : "";
    // Type 1 gives a copy of the current devil at the level in the first parameter, type 2 gives
    // gold, and type 3 gives an element card whose id is picked from the parameters.
    int type = RewardSetManager::getRewardSetType(key);
    if (type == 1) {
        int level = RewardSetManager::getRewardParamIntValue(key, 0);
        Item* card = Item::createItemDevilCardFromDevil(_curDevilId, 1);
        card->setUniqueID();
        card->setItemLevel(level);
        _rewardItemArray->addObject(card);
        _rewardItemCount = static_cast<int>(_rewardItemArray->count());
    } else if (type == 2) {
        _earnedGold += RewardSetManager::getRewardParamIntValue(key, 0);
    } else if (type == 3) {
        engine::Integer* setIndex = devil->getRewardSetIndex();
        engine::log("devil->getRewardSetIndex(): %i", setIndex ? setIndex->getValue() : 0);
        // A missing or negative index falls back to the first parameter.
        int index = setIndex && setIndex->getValue() >= 0 ? setIndex->getValue() : 0;
        Item* card = Item::createItemElementCard(RewardSetManager::getRewardParamIntValue(key, index));
        card->setUniqueID();
        _rewardItemArray->addObject(card);
        _rewardItemCount = static_cast<int>(_rewardItemArray->count());
    }
    // Gold for the kill comes on top for every type, so a type 2 reward pays twice: the set's
    // amount and this one.
    _earnedGold += getItemGoldFromKilledDevil(devil->level);
    return type;
}

// Hands over the collected cards and empties the store, so a second call returns an empty array.
// The cards are not put into the owned list here.
Array* GameManager::updatePlayerReward()
{
    Array* handed = Array::create();
    for (engine::Ref* object : *_rewardItemArray) {
        auto* card = dynamic_cast<Item*>(object);
        if (!card) continue;
        int sign = card->isElementCard() ? -1 : 1;
        // setItemUnlocked() answers the state before the call, so with two equal cards in one
        // batch only the first can be marked new.
        card->itemIsNew = !setItemUnlocked(card->itemID, sign);
        handed->addObject(card);
    }
    _rewardItemArray->removeAllObjects();
    return handed;
}

int GameManager::getPlayerRewardCnt() const
{
    return static_cast<int>(_rewardItemArray->count());
}

// Level 1 gives the min value and 98 steps lead to the max, all from the general devil record. The
// individual devil plays no part, only its level.
int GameManager::killedDevilCurve(const char* minKey, const char* maxKey, int level) const
{
    engine::Dictionary* basic = getDevilBasicDataDict();
    return toIntSafely(powerCurve(integerOf(basic, minKey), integerOf(basic, maxKey), 98, stepsFromFirstLevel(level)));
}

int GameManager::getItemGoldFromKilledDevil(int level) const
{
    return killedDevilCurve("minEarnedGold", "maxEarnedGold", level);
}

int GameManager::getEarnedEXPFromKilledDevil(int level) const
{
    return killedDevilCurve("minEarnedEXP", "maxEarnedEXP", level);
}

float GameManager::getPlayerEXPPercentage() const
{
    PlayerData* profile = getPlayerData();
    int level = profile->playerLevel;
    int end = getPlayerLevelUpEXP(level);
    // Below level 2 there is no previous level, so counting starts at 0. With totals of 400 and
    // 1000 around the current level, 550 EXP gives 150 / 600, or 25 percent.
    int start = level < 2 ? 0 : getPlayerLevelUpEXP(level - 1);
    int exp = profile->playerExp;
    if (exp <= 0 || end == start) return 0.0f;
    return static_cast<float>(exp - start) / static_cast<float>(end - start) * 100.0f;
}
