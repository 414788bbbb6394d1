/*
 * Drives an interval action through ease::backInOut, which goes below 0 early and above 1 late.
 */
#include "actions/EaseBackInOut.h"

#include "actions/EaseCurves.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackInOut>(action);
}

bool EaseBackInOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseBackInOut* EaseBackInOut::clone() const { return create(_inner->clone()); }

// The curve mirrors itself about the middle, so the reversed inner action is wrapped in the same
// class.
ActionEase* EaseBackInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBackInOut::create(inner) : nullptr;
}

float EaseBackInOut::easedTime(float t) const { return ease::backInOut(t); }

}  // namespace engine
