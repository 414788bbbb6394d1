#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A battle booster for one level, open between two dates.
class BattleBoostersData : public engine::Ref {
public:
    BattleBoostersData() = default;
    virtual engine::String* getLevelKey() const { return levelKey.get(); }
    virtual void setLevelKey(engine::String* key) { levelKey = key; }

    int boosterType = 0;
    float adjustRate = 0;
    CCDate startDate{0};
    CCDate endDate{0};
    engine::RefPtr<engine::String> levelKey;
};
