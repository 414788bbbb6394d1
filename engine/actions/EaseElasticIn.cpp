/*
 * Eases an interval action with ease::elasticIn, reading _period on each easedTime call, so
 * setPeriod takes effect even in mid-run.
 */
#include "actions/EaseElasticIn.h"

#include "actions/EaseElasticOut.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(ActionInterval* action, float period) { return EaseElastic::initWithAction(action, period); }

EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }

// Passes the period on, so the reversed motion swings at the same pace.
ActionEase* EaseElasticIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseElasticOut::create(inner, _period) : nullptr;
}

float EaseElasticIn::easedTime(float t) const { return ease::elasticIn(t, _period); }

}  // namespace engine
