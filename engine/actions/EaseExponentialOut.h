#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Progress 1-2^(-10t): very fast start.
class EaseExponentialOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseExponentialOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
