#pragma once
#include "actions/Action.h"

enum RollScoreType { RollScoreType_Number = 0, RollScoreType_Percent = 1 };

// Counts a label's number from one value to another over the duration,
// shown as "%d" or, for RollScoreType_Percent, "x%d%%"; with sound it ticks
// SE_NumberIncrease on every other update.
class RollScore : public engine::ActionInterval {
public:
    static RollScore* create(float duration, int from, int to, RollScoreType type, bool sound);
    bool init(float duration, int from, int to, RollScoreType type, bool sound);

    void update(float t) override;
    RollScore* clone() const override;

private:
    float _from = 0;
    float _to = 0;
    RollScoreType _type = RollScoreType_Number;
    bool _sound = false;
    int _updateCount = 0;
};
