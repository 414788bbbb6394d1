/*
 * Eases an interval action with ease::exponentialOut: halfway through the time, progress is
 * already 1 - 2^-5, about 0.969.
 */
#include "actions/EaseExponentialOut.h"

#include "actions/EaseCurves.h"
#include "actions/EaseExponentialIn.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialOut>(action);
}

bool EaseExponentialOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseExponentialOut* EaseExponentialOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseExponentialOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // A missing inner reverse is passed on as null, so callers must test the result before using
    // it.
    return inner ? EaseExponentialIn::create(inner) : nullptr;
}

float EaseExponentialOut::easedTime(float t) const { return ease::exponentialOut(t); }

}  // namespace engine
