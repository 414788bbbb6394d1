#pragma once
#include "actions/EaseElastic.h"

namespace engine {

// Snaps past the end, then oscillates with fading swing onto it.
class EaseElasticOut : public EaseElastic {
public:
    // Null (and a log line) when the action is null.
    static EaseElasticOut* create(ActionInterval* action, float period = ease::ELASTIC_PERIOD);
    bool init(ActionInterval* action, float period);

    EaseElasticOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
