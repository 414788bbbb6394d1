/*
 * Eases an interval action with ease::elasticOut; at period 0.3, t = 0.15 gives about 1.354, well
 * past the end.
 */
#include "actions/EaseElasticOut.h"

#include "actions/EaseElasticIn.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) { return EaseElastic::initWithAction(action, period); }

EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }

// elasticIn is this curve turned round in time and value, but only when both use the same period.
ActionEase* EaseElasticOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseElasticIn::create(inner, _period) : nullptr;
}

float EaseElasticOut::easedTime(float t) const { return ease::elasticOut(t, _period); }

}  // namespace engine
