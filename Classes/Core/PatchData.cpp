/*
 * Hands out a new, already autoreleased record whose counters are zero.
 */
#include "Core/PatchData.h"

PatchData* PatchData::data()
{
    auto* record = new PatchData();
    record->autorelease();
    return record;
}
