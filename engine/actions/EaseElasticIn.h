#pragma once
#include "actions/EaseElastic.h"

namespace engine {

// Oscillates with growing swing, then snaps to the end.
class EaseElasticIn : public EaseElastic {
public:
    // Null (and a log line) when the action is null.
    static EaseElasticIn* create(ActionInterval* action, float period = ease::ELASTIC_PERIOD);
    bool init(ActionInterval* action, float period);

    EaseElasticIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
