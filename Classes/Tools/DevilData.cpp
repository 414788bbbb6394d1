#include "Tools/DevilData.h"

DevilData* DevilData::create() { return engine::createAutoreleased<DevilData>(); }

void DevilData::setDevilId(engine::String* id)
{
    if (_devilId.get() != id) _devilId = id;
}

void DevilData::setDevilLevel(engine::Integer* level)
{
    if (_devilLevel.get() != level) _devilLevel = level;
}

void DevilData::setDevilRewardSet(engine::String* rewardSet)
{
    if (_devilRewardSet.get() != rewardSet) _devilRewardSet = rewardSet;
}

void DevilData::setRewardSetIndex(engine::Integer* index)
{
    if (_rewardSetIndex.get() != index) _rewardSetIndex = index;
}
