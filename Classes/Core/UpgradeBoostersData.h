#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A card-upgrade booster, open between two dates.
class UpgradeBoostersData : public engine::Ref {
public:
    UpgradeBoostersData() = default;

    int boosterType = 0;
    float adjustRate = 0;
    CCDate startDate{0};
    CCDate endDate{0};
};
