/*
 * Eases an interval action with ease::elasticInOut, whose swing is widest around the middle, where
 * the two halves meet at 0.5.
 */
#include "actions/EaseElasticInOut.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticInOut>(action, period);
}

bool EaseElasticInOut::init(ActionInterval* action, float period) { return EaseElastic::initWithAction(action, period); }

// Carries over the current period, including one changed by setPeriod after creation.
EaseElasticInOut* EaseElasticInOut::clone() const { return create(_inner->clone(), _period); }

ActionEase* EaseElasticInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseElasticInOut::create(inner, _period) : nullptr;
}

float EaseElasticInOut::easedTime(float t) const { return ease::elasticInOut(t, _period); }

}  // namespace engine
