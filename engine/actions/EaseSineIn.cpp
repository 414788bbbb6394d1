/*
 * Eases an interval action with ease::sineIn: t = 0.5 gives 1 - cos(PI / 4), about 0.293.
 */
#include "actions/EaseSineIn.h"

#include "actions/EaseCurves.h"
#include "actions/EaseSineOut.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineIn>(action);
}

bool EaseSineIn::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }

// sineOut(t) equals 1 - sineIn(1 - t), so it retraces this motion backwards.
ActionEase* EaseSineIn::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineOut::create(inner) : nullptr;
}

float EaseSineIn::easedTime(float t) const { return ease::sineIn(t); }

}  // namespace engine
