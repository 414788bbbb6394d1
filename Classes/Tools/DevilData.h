#pragma once
#include "base/Number.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// One devil of the coming battle, as the start-battle answer names it: its
// key in the devil data, its level, and the reward set and index it pays
// from. All four start empty; a setter keeps the new value and lets the old
// one go (giving the value already held changes nothing).
class DevilData : public engine::Ref {
public:
    static DevilData* create();

    virtual engine::String* getDevilId() const { return _devilId.get(); }
    virtual void setDevilId(engine::String* id) { _devilId = id; }
    virtual engine::Integer* getDevilLevel() const { return _devilLevel.get(); }
    virtual void setDevilLevel(engine::Integer* level) { _devilLevel = level; }
    virtual engine::String* getDevilRewardSet() const { return _devilRewardSet.get(); }
    virtual void setDevilRewardSet(engine::String* set) { _devilRewardSet = set; }
    virtual engine::Integer* getRewardSetIndex() const { return _rewardSetIndex.get(); }
    virtual void setRewardSetIndex(engine::Integer* index) { _rewardSetIndex = index; }

private:
    DevilData() = default;

    engine::RefPtr<engine::String> _devilId;
    engine::RefPtr<engine::Integer> _devilLevel;
    engine::RefPtr<engine::String> _devilRewardSet;
    engine::RefPtr<engine::Integer> _rewardSetIndex;
};
