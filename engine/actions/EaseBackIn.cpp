/*
 * Drives an interval action through ease::backIn, whose negative early values push the inner
 * action behind its start.
 */
#include "actions/EaseBackIn.h"

#include "actions/EaseCurves.h"
#include "actions/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackIn>(action);
}

bool EaseBackIn::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseBackIn* EaseBackIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseBackIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    // Tested before create, so an inner action with no reverse gives null without create's log
    // line.
    return inner ? EaseBackOut::create(inner) : nullptr;
}

float EaseBackIn::easedTime(float t) const { return ease::backIn(t); }

}  // namespace engine
