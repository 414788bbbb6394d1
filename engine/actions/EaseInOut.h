#pragma once
#include "actions/EaseRateAction.h"

namespace engine {

// Starts and ends slowly, symmetric about the middle.
class EaseInOut : public EaseRateAction {
public:
    // Null (and a log line) when the action is null.
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
