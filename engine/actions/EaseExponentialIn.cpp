/*
 * Eases an interval action with ease::exponentialIn: halfway through the time, progress is only
 * 2^-5, about 0.031.
 */
#include "actions/EaseExponentialIn.h"

#include "actions/EaseCurves.h"
#include "actions/EaseExponentialOut.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseExponentialIn>(action);
}

bool EaseExponentialIn::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseExponentialIn* EaseExponentialIn::clone() const { return create(_inner->clone()); }

// Reverses the inner action and swaps the curve together; reversing only the action would leave
// the slow part at the wrong end.
ActionEase* EaseExponentialIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseExponentialOut::create(inner) : nullptr;
}

float EaseExponentialIn::easedTime(float t) const { return ease::exponentialIn(t); }

}  // namespace engine
