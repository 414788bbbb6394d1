#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Exponential at both ends.
class EaseExponentialInOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseExponentialInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
