/*
 * Builds an autoreleased progress record, which the caller must retain to keep past the pool's
 * drain.
 */
#include "Core/GameData.h"

GameData* GameData::data()
{
    auto* record = new GameData();
    record->autorelease();
    record->setCurDungeonKey(engine::String::create(""));
    record->setPlayerItemShowArray(engine::Array::create());
    record->setPlayerUnlockedItemArry(engine::Array::create());
    return record;
}
