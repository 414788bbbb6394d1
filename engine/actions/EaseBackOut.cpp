/*
 * Drives an interval action through ease::backOut, so the inner action receives progress above 1,
 * about 1.088 at t = 0.5.
 */
#include "actions/EaseBackOut.h"

#include "actions/EaseCurves.h"
#include "actions/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return createAutoreleased<EaseBackOut>(action);
}

bool EaseBackOut::init(ActionInterval* action) { return ActionEase::initWithAction(action); }

EaseBackOut* EaseBackOut::clone() const { return create(_inner->clone()); }

// backOut(t) equals 1 - backIn(1 - t), so EaseBackIn retraces the motion.
ActionEase* EaseBackOut::reverse() const
{
    ActionInterval* inner = _inner->reverse();
    return inner ? EaseBackIn::create(inner) : nullptr;
}

float EaseBackOut::easedTime(float t) const { return ease::backOut(t); }

}  // namespace engine
