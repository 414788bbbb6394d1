/*
 * Builds an auto-released record with a separate new array in each of its five lists, so none of
 * them starts null.
 */
#include "Core/SystemData.h"

SystemData* SystemData::data()
{
    auto* record = new SystemData();
    record->autorelease();
    record->dungeonsController = engine::Array::create();
    record->specialDrawsController = engine::Array::create();
    record->battleBoosters = engine::Array::create();
    record->luckyDrawBoosters = engine::Array::create();
    record->upgradeBoosters = engine::Array::create();
    return record;
}
