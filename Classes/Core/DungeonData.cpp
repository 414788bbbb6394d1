/*
 * Creates autoreleased dungeon records with empty id and team lists and the state "Normal".
 */
#include "Core/DungeonData.h"

DungeonData* DungeonData::data()
{
    auto* record = new DungeonData();
    record->autorelease();
    record->fdDungeonIdList = engine::Array::create();
    record->team = engine::Array::create();
    record->dungeonState = engine::String::create("Normal");
    return record;
}
