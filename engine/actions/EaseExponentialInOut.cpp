/*
 * Eases an interval action with ease::exponentialInOut, which stays near 0, rushes through the
 * middle and then stays near 1.
 */
#include "actions/EaseExponentialInOut.h"

#include "actions/EaseCurves.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialInOut>(action);
}

bool EaseExponentialInOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(_inner->clone()); }

// The curve is symmetric about t = 0.5, so only the inner action has to turn round.
ActionEase* EaseExponentialInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseExponentialInOut::create(inner) : nullptr;
}

float EaseExponentialInOut::easedTime(float t) const { return ease::exponentialInOut(t); }

}  // namespace engine
