#pragma once
#include "actions/ActionEase.h"

namespace engine {

// An easing wrapper whose curve has a rate (the power of t).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    bool initWithAction(ActionInterval* action, float rate);

    float _rate = 2;
};

}  // namespace engine
