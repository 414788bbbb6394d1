/*
 * Eases an interval action with a power curve: at rate 2, t = 0.5 gives 0.25.
 */
#include "actions/EaseIn.h"

#include "actions/EaseCurves.h"
#include "actions/EaseOut.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) { return EaseRateAction::initWithAction(action, rate); }

EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }

// The rate is handed on unchanged, because ease::out takes 1/rate itself.
ActionEase* EaseIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseOut::create(inner, _rate) : nullptr;
}

float EaseIn::easedTime(float t) const { return ease::in(t, _rate); }

}  // namespace engine
