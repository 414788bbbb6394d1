/*
 * Eases an interval action with ease::bounceOut, which already touches 1 before the end and falls
 * back between touches.
 */
#include "actions/EaseBounceOut.h"

#include "actions/EaseCurves.h"
#include "actions/EaseBounceIn.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceOut>(action);
}

bool EaseBounceOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseBounceOut* EaseBounceOut::clone() const { return create(_inner->clone()); }

// Switches to the bounce-in curve, since bounces at the end must come at the start when played
// backwards.
ActionEase* EaseBounceOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBounceIn::create(inner) : nullptr;
}

float EaseBounceOut::easedTime(float t) const { return ease::bounceOut(t); }

}  // namespace engine
