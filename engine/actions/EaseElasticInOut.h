#pragma once
#include "actions/EaseElastic.h"

namespace engine {

// Elastic at both ends.
class EaseElasticInOut : public EaseElastic {
public:
    // Null (and a log line) when the action is null.
    static EaseElasticInOut* create(ActionInterval* action, float period = ease::ELASTIC_PERIOD);
    bool init(ActionInterval* action, float period);

    EaseElasticInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
