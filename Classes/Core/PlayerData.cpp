/*
 * Builds the default profile and changes level and EXP while remembering the value before the
 * change. Both load helpers append to the existing item array without clearing it, so a second
 * call adds the same cards again.
 */
#include "Core/PlayerData.h"

#include "Battle/Item.h"
#include "Core/HeroCard.h"

PlayerData* PlayerData::data()
{
    auto* record = new PlayerData();
    record->autorelease();
    record->facebookId = engine::String::create("0");
    record->playerName = engine::String::create("Tamsel");
    record->playerTitle = engine::String::create("Beginner");
    record->playerQuote = engine::String::create("I'm playing Gildmarch!!");
    record->playerHeroCardArray = engine::Array::create();
    for (int type = 1; type <= 4; ++type) record->playerHeroCardArray->addObject(HeroCard::heroCard(type, nullptr));
    record->playerItemArray = engine::Array::create();
    return record;
}

void PlayerData::setPlayerLevel(int level)
{
    // The old value has to be kept before the next line overwrites it.
    prePlayerLevel = playerLevel;
    playerLevel = level;
}

void PlayerData::setPlayerExp(int exp)
{
    prePlayerExp = playerExp;
    playerExp = exp;
}

void PlayerData::loadInfiniteCorridorData()
{
    for (int id = 1; id <= 3; ++id) {
        Item* card = Item::createItemDevilCardFromDevil(id, 1);
        card->itemUniqueID = id;
        card->setItemSelectedPos(id - 1);
        playerItemArray->addObject(card);
    }
    selectedHeroCardType = 3;
}

void PlayerData::loadDebugData()
{
    for (int id = 1; id <= 24; ++id) {
        Item* card = Item::createItemDevilCardFromDevil(id, 1);
        // Unique ids run from 10 to 33 here, clear of the 1 to 3 that loadInfiniteCorridorData
        // gives out.
        card->itemUniqueID = id + 9;
        playerItemArray->addObject(card);
    }
}
