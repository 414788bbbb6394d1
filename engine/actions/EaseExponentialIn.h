#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Progress 2^(10(t-1)): very slow start.
class EaseExponentialIn : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseExponentialIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
