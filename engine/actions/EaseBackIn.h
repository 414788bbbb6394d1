#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Pulls back below the start first, then moves on (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
