/*
 * Eases an interval action with a root curve: at rate 2, t = 0.25 gives 0.5.
 */
#include "actions/EaseOut.h"

#include "actions/EaseCurves.h"
#include "actions/EaseIn.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) { return EaseRateAction::initWithAction(action, rate); }

// Takes the rate as it is now; a later setRate on either copy leaves the other unchanged.
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseIn::create(inner, _rate) : nullptr;
}

float EaseOut::easedTime(float t) const { return ease::out(t, _rate); }

}  // namespace engine
