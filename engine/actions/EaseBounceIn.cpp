/*
 * Eases an interval action with ease::bounceIn, which is the bounce-out curve flipped in both time
 * and value.
 */
#include "actions/EaseBounceIn.h"

#include "actions/EaseCurves.h"
#include "actions/EaseBounceOut.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseBounceIn>(action);
}

bool EaseBounceIn::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

// The inner action is cloned too, so the copy does not share one with this wrapper.
EaseBounceIn* EaseBounceIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseBounceIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBounceOut::create(inner) : nullptr;
}

float EaseBounceIn::easedTime(float t) const { return ease::bounceIn(t); }

}  // namespace engine
