/*
 * Builds cards from the general data and keeps their level, experience and cooldown figures. A
 * factory sets the id and type before it looks up any data, so a card without data can still be
 * identified. Devil cards get their skills last, because each skill copies the card's id and slot.
 * The level and cooldown methods later change the same fields in place.
 */
#include "Battle/Item.h"

#include <cstdio>
#include <cstdlib>

#include "Battle/Skill.h"
#include "Battle/SkillManager.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "base/Dictionary.h"
#include "base/Log.h"

namespace {

// A null dictionary and a missing key both read as empty text, so callers need no checks of their
// own.
std::string textOf(engine::Dictionary* dict, const char* key)
{
    const engine::String* value = dict ? dict->valueForKey(key) : nullptr;
    return value ? value->getString() : std::string();
}


// Built on textOf, so a missing key gives an empty text object and not null.
engine::String* stringOf(engine::Dictionary* dict, const char* key)
{
    return engine::String::create(textOf(dict, key));
}

}  // namespace

Item* Item::create()
{
    Item* item = new Item();
    item->autorelease();
    return item;
}

Item::~Item() = default;

namespace {
// A skill of the card from the general data, owned by the card; none for an
// id of 0 or less or one the factory does not know.
Skill* ownedSkill(SkillType type, int id, const Item* card)
{
    if (id <= 0) return nullptr;
    Skill* skill = SkillManager::getSkill(type, id);
    if (!skill) return nullptr;
    skill->ownerItemID = card->itemID;
    skill->ownerDeckSlot = card->itemSelectedPos;
    return skill;
}
}  // namespace

Item* Item::createItemDevilCardFromDevil(int devilId, int level)
{
    GameManager* game = GameManager::sharedManager();
    Item* card = create();
    card->itemID = devilId;
    card->itemType = 1;
    card->itemCurLevel = level;
    engine::Dictionary* basic = game->getDevilAlbumBasicDataDict(devilId);
    engine::Dictionary* param = game->getDevilAlbumParamDataDict(devilId);
    // Both dictionaries are required. With either one missing, the card carries just its id, type
    // and level, and has no skills.
    if (!basic || !param) {
        engine::log("Item: devil %d is not in the general data; the card keeps its defaults", devilId);
        return card;
    }
    card->itemDisplayName = stringOf(basic, "devilDisplayName");
    card->itemRarity = integerOf(param, "devilCardRarity");
    card->itemDevilCardCurCD = integerOf(param, "devilCardMP");
    card->itemMaxLevel = integerOf(param, "devilMaxLevel");
    card->itemEXPCurve = integerOf(param, "devilEXPCurve");
    // Needs the curve and the current level, so it must follow both assignments above.
    card->setNextLevelEXP();
    // The key test keeps the field's default for a devil without this entry.
    if (param->objectForKey("devilEvolveItemID")) card->itemEvolveID = integerOf(param, "devilEvolveItemID");
    // ownedSkill reads itemID and itemSelectedPos from the card, so the id must be set by now. An
    // id of 0 leaves the skill null, which users of the card must allow for.
    card->attackSkill = ownedSkill(SkillType_DevilCardAttackSkill, integerOf(param, "devilCardAttackSkill"), card);
    card->talentSkill = ownedSkill(SkillType_DevilCardTalentSkill, integerOf(param, "devilCardTalentSkill"), card);
    return card;
}

Item* Item::createItemDevilCardFromDevil(const std::string& key, int level)
{
    // Skips five characters and reads up to four as the number: "devil0012" gives 12. The length
    // test also keeps substr from throwing on a key shorter than five characters; such a key gives
    // id 0.
    int id = key.size() > 5 ? std::atoi(key.substr(5, 4).c_str()) : 0;
    return createItemDevilCardFromDevil(id, level);
}

Item* Item::createItemElementCard(int id)
{
    Item* card = create();
    card->itemID = id;
    card->itemType = 2;
    engine::Dictionary* entry = GameManager::sharedManager()->getElementCardDataDict(id);
    if (!entry) {
        engine::log("Item: element card %d is not in the general data; the card keeps its defaults", id);
        return card;
    }
    card->elementCardGroupDes = stringOf(entry, "elementCardGroupDes");
    card->itemDisplayName = stringOf(entry, "elementCardDisplayName");
    card->itemDisplayDes = stringOf(entry, "elementCardDes");
    // The group has to be known first, because it decides how the next line reads the card info
    // text.
    card->elementCardGroup = getItemElementCardGroupFromStr(textOf(entry, "elementCardGroup"));
    card->elementCardValue = getItemElementCardTypeFromStr(card->elementCardGroup, textOf(entry, "elementCardCardInfo"));
    card->itemRarity = integerOf(entry, "elementCardRarity");
    card->itemElementEXP = integerOf(entry, "elementCardEXP");
    return card;
}

ItemElementCardGroup Item::getItemElementCardGroupFromStr(const std::string& text)
{
    // The position of a name is its enum value, so the order here must match ItemElementCardGroup.
    // Names are compared whole, and an unknown one falls back to the None group.
    static const char* const kGroups[] = {"None", "Number Element", "Suit Element", "Experience Element",
                                          "Attribute Element"};
    for (int group = 0; group < 5; ++group) {
        if (text == kGroups[group]) return static_cast<ItemElementCardGroup>(group);
    }
    return ItemElementCardGroup_None;
}

int Item::getItemElementCardTypeFromStr(ItemElementCardGroup group, const std::string& text)
{
    switch (group) {
    case ItemElementCardGroup_Number: return GameManager::getDevilCardNum(text.c_str());
    case ItemElementCardGroup_Suit: return GameManager::getDevilCardSuit(text.c_str());
    // Experience cards have no value to parse and give 0, while a card without a known group gives
    // -1.
    case ItemElementCardGroup_Experience: return 0;
    case ItemElementCardGroup_Attribute: return GameManager::getAttributeTypeFromStr(text);
    default: return -1;
    }
}

// The factories here do not call this, so a new card gets its unique id only when a caller asks
// for one.
void Item::setUniqueID()
{
    itemUniqueID = GameManager::sharedManager()->getItemNewUniqueID();
}

// The threshold depends on the curve and the current level, and has to be computed again after
// either changes, as levelUp does.
void Item::setNextLevelEXP()
{
    itemNextLevelEXP = GameManager::getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(itemEXPCurve), itemCurLevel);
}

int Item::levelUp()
{
    ++itemCurLevel;
    // Compares with the threshold of the level just left, so it must run before setNextLevelEXP
    // replaces it. With 30 of 100 the experience rises to 100; with 130 it stays 130, and the
    // surplus is kept.
    if (itemCurEXP < itemNextLevelEXP) itemCurEXP = itemNextLevelEXP;
    setNextLevelEXP();
    return itemCurLevel;
}

std::string Item::getItemDisplayLevel() const
{
    char text[64];
    // The width of two pads a single digit with a blank, so level 5 of 30 reads "Lv:  5/30". Two
    // ints of any size fit the buffer.
    std::snprintf(text, sizeof(text), "Lv: %2d/%2d", itemCurLevel, itemMaxLevel);
    return text;
}

std::string Item::getItemCurLevelStr() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "Lv%2d", itemCurLevel);
    return text;
}

void Item::printItem() const
{
    engine::log("===printItem===");
    engine::log("itemID: %d", itemID);
    // A card whose data was not found may have no name object, and passing null to %s would be
    // undefined.
    engine::log("itemDisplayName: %s", itemDisplayName ? itemDisplayName->getCString() : "");
    engine::log("itemDisplayDes: %s", itemDisplayDes ? itemDisplayDes->getCString() : "");
    engine::log("itemCurLevel: %d", itemCurLevel);
}

void Item::setItemSelectedPos(int pos)
{
    itemSelectedPos = pos;
    // The talent keeps the slot it got at creation; the attack skill follows the card.
    if (attackSkill) attackSkill->ownerDeckSlot = pos;
}

void Item::decredItemDevilCardCD(int n)
{
    itemDevilCardCurCD -= n;
    // Stops at 0: a cooldown of 3 lowered by 5 ends at 0, not -2.
    if (itemDevilCardCurCD < 1) itemDevilCardCurCD = 0;
}

void Item::resetItemDevilCard()
{
    // State and cooldown are reset together, so the card starts its count again from
    // itemDevilCardMaxCD.
    itemDevilCardState = 0;
    itemDevilCardCurCD = itemDevilCardMaxCD;
}
