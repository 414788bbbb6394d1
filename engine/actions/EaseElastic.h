#pragma once
#include "actions/ActionEase.h"
#include "actions/EaseCurves.h"

namespace engine {

// An easing wrapper that overshoots and oscillates with a period (in units of
// the action's progress).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    void setPeriod(float period) { _period = period; }

protected:
    bool initWithAction(ActionInterval* action, float period);

    float _period = ease::ELASTIC_PERIOD;
};

}  // namespace engine
