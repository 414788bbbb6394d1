#pragma once
#include "base/Number.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// One devil of the coming battle as the start-battle answer lists it. Each
// setter given the value already held does nothing.
class DevilData : public engine::Ref {
public:
    static DevilData* create();
    bool init() { return true; }

    virtual engine::String* getDevilId() const { return _devilId.get(); }
    virtual void setDevilId(engine::String* id);
    virtual engine::Integer* getDevilLevel() const { return _devilLevel.get(); }
    virtual void setDevilLevel(engine::Integer* level);
    virtual engine::String* getDevilRewardSet() const { return _devilRewardSet.get(); }
    virtual void setDevilRewardSet(engine::String* rewardSet);
    virtual engine::Integer* getRewardSetIndex() const { return _rewardSetIndex.get(); }
    virtual void setRewardSetIndex(engine::Integer* index);

private:
    engine::RefPtr<engine::String> _devilId;
    engine::RefPtr<engine::Integer> _devilLevel;
    engine::RefPtr<engine::String> _devilRewardSet;
    engine::RefPtr<engine::Integer> _rewardSetIndex;
};
