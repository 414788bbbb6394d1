#pragma once
#include "actions/EaseRateAction.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public EaseRateAction {
public:
    // Null (and a log line) when the action is null.
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
