/*
 * Eases an interval action with ease::sineOut: t = 0.5 gives sin(PI / 4), about 0.707.
 */
#include "actions/EaseSineOut.h"

#include "actions/EaseCurves.h"
#include "actions/EaseSineIn.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseSineOut>(action);
}

bool EaseSineOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }

// The slow end becomes a slow start when played backwards, hence the change to EaseSineIn.
ActionEase* EaseSineOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseSineIn::create(inner) : nullptr;
}

float EaseSineOut::easedTime(float t) const { return ease::sineOut(t); }

}  // namespace engine
