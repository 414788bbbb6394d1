#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A card-draw booster, open between two dates.
class LuckyDrawBoostersData : public engine::Ref {
public:
    LuckyDrawBoostersData() = default;

    int boosterType = 0;
    float adjustRate = 0;
    CCDate startDate{0};
    CCDate endDate{0};
};
