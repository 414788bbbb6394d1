/*
 * Eases an interval action with ease::inOut: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
 * 0.875.
 */
#include "actions/EaseInOut.h"

#include "actions/EaseCurves.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseInOut>(action, rate);
}

bool EaseInOut::init(ActionInterval* action, float rate) { return EaseRateAction::initWithAction(action, rate); }

EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }

// Values at t and 1 - t add up to 1, so both class and rate stay.
ActionEase* EaseInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseInOut::create(inner, _rate) : nullptr;
}

float EaseInOut::easedTime(float t) const { return ease::inOut(t, _rate); }

}  // namespace engine
