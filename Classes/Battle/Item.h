#pragma once
#include <string>

#include "Core/GameConstants.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

class Skill;

// An owned card: a devil card (type 1) or an element card (type 2) of the player.
class Item : public engine::Node {
public:
    static Item* create();
    ~Item() override;

    // Factories from the general data. An id the data lacks gives a card with
    // the defaults (id and type set) and a log line. Auto-released.
    static Item* createItemDevilCardFromDevil(int devilId, int level);
    // The id is the number after "devil" in an album key "devil%04d".
    static Item* createItemDevilCardFromDevil(const std::string& key, int level);
    static Item* createItemElementCard(int id);
    static ItemElementCardGroup getItemElementCardGroupFromStr(const std::string& text);
    static int getItemElementCardTypeFromStr(ItemElementCardGroup group, const std::string& text);

    bool isDevilCard() const { return itemType == 1; }
    bool isElementCard() const { return itemType == 2; }
    // Takes the next unique id of the game record.
    void setUniqueID();
    void setItemLevel(int level) { itemCurLevel = level; }
    int getItemCurLevel() const { return itemCurLevel; }
    bool isAlreadyMaxLevel() const { return itemCurLevel == itemMaxLevel; }
    void setNextLevelEXP();
    void addEXP(int exp) { itemCurEXP += exp; }
    int levelUp();
    bool isReadyToEvolve() const { return itemCurLevel >= itemMaxLevel && itemEvolveID > 0; }
    std::string getItemDisplayLevel() const;
    std::string getItemCurLevelStr() const;
    void printItem() const;

    // The attack skill follows the card's team slot.
    void setItemSelectedPos(int pos);
    void resetItemSelectedPos() { setItemSelectedPos(-1); }
    bool isSelected() const { return itemSelectedPos >= 0; }
    bool isItemTalentCard() const { return itemSelectedPos == 0; }
    void setItemElementPos(int pos) { itemElementPos = pos; }
    void resetItemElementPos() { itemElementPos = -1; }
    void removeFromMagicCircle() { itemElementPos = -1; }
    bool isElement() const { return itemElementPos >= 0; }
    void setItemSellingPos(int pos) { itemSellingPos = pos; }
    void removeFromSelling() { itemSellingPos = -1; }
    bool isSelling() const { return itemSellingPos >= 0; }
    void setItemUpgrading(bool upgrading) { itemUpgrading = upgrading; }
    bool isUpgrading() const { return itemUpgrading; }

    void setItemDevilCardMaxCD(int n) { itemDevilCardMaxCD = itemDevilCardCurCD = n; }
    void decredItemDevilCardCD(int n);
    int getItemDevilCardCurCD() const { return itemDevilCardCurCD; }
    int getitemDevilCardMaxCD() const { return itemDevilCardMaxCD; }
    bool isItemDevilCardInactive() const { return itemDevilCardState == 0; }
    bool isItemDevilCardReady() const { return itemDevilCardState == 1; }
    bool isItemDevilCardActive() const { return itemDevilCardState == 2; }
    void setItemDevilCardReady() { itemDevilCardState = 1; }
    void setItemDevilCardActive() { itemDevilCardState = 2; }
    void resetItemDevilCard();

    int itemID = -1;
    int itemUniqueID = -1;
    int itemType = 0;  // 1 devil card, 2 element card
    engine::RefPtr<engine::String> itemDisplayName;
    engine::RefPtr<engine::String> itemDisplayDes;
    ItemElementCardGroup elementCardGroup = ItemElementCardGroup_None;
    int elementCardValue = -1;
    engine::RefPtr<engine::String> elementCardGroupDes;
    int itemCurLevel = 1;
    int itemMaxLevel = 1;
    int itemCurEXP = 0;
    int itemNextLevelEXP = 0;
    int itemEXPCurve = 0;  // DevilEXPCurveType
    int itemRarity = 1;
    int itemSelectedPos = -1;  // team slot 0..5, -1 not equipped
    int itemElementPos = -1;
    int itemElementEXP = 0;
    int itemEvolveID = 0;
    int itemDevilCardCurCD = 0;
    int itemDevilCardMaxCD = 0;
    int itemDevilCardState = 0;  // 0 inactive, 1 ready, 2 active
    bool itemUpgrading = false;
    int itemSellingPos = -1;
    int itemImprisonedTurns = 0;
    engine::RefPtr<Skill> attackSkill;
    engine::RefPtr<Skill> talentSkill;
    // Set when a battle reward is handed over: the card was obtained for the first time.
    bool itemIsNew = false;

private:
    Item() = default;
};
