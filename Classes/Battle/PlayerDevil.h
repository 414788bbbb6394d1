#pragma once
#include "Battle/Player.h"
#include "base/Number.h"
#include "base/RefPtr.h"
#include "base/String.h"

// The enemy side of a battle: the devil being fought.
class PlayerDevil : public Player {
public:
    static PlayerDevil* create();

    // The devil's reward-set key and its index into the set (either may be null).
    void setRewardSet(engine::String* key) { rewardSet = key; }
    engine::String* getRewardSet() const { return rewardSet.get(); }
    void setRewardSetIndex(engine::Integer* index) { rewardSetIndex = index; }
    engine::Integer* getRewardSetIndex() const { return rewardSetIndex.get(); }

    engine::RefPtr<engine::String> rewardSet;
    engine::RefPtr<engine::Integer> rewardSetIndex;

private:
    PlayerDevil() { playerType = 1; }
};
