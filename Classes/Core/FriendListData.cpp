/*
 * Creates an autoreleased record whose friend and random-player lists are empty, not null.
 */
#include "Core/FriendListData.h"

FriendListData* FriendListData::data()
{
    auto* record = new FriendListData();
    record->autorelease();
    record->friendArray = engine::Array::create();
    record->randomPlayerArray = engine::Array::create();
    return record;
}
