/*
 * Eases an interval action with ease::sineInOut: t = 0.25 gives about 0.146 and t = 0.75 about
 * 0.854.
 */
#include "actions/EaseSineInOut.h"

#include "actions/EaseCurves.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineInOut>(action);
}

bool EaseSineInOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }

// Wraps the reversed inner action in the same curve, which reads the same from either end.
ActionEase* EaseSineInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineInOut::create(inner) : nullptr;
}

float EaseSineInOut::easedTime(float t) const { return ease::sineInOut(t); }

}  // namespace engine
