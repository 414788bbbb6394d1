#pragma once
#include "actions/EaseRateAction.h"

namespace engine {

// Ends slowly: progress t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    // Null (and a log line) when the action is null.
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
