/*
 * Eases an interval action with ease::bounceInOut, which packs a bounce-in into the first half and
 * a bounce-out into the second.
 */
#include "actions/EaseBounceInOut.h"

#include "actions/EaseCurves.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceInOut>(action);
}

bool EaseBounceInOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseBounceInOut* EaseBounceInOut::clone() const { return create(_inner->clone()); }

// The two halves mirror each other, so the same curve also serves backwards.
ActionEase* EaseBounceInOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBounceInOut::create(inner) : nullptr;
}

float EaseBounceInOut::easedTime(float t) const { return ease::bounceInOut(t); }

}  // namespace engine
