/*
 * Stores the oscillation period once the base class accepts the action.
 */
#include "actions/EaseElastic.h"

namespace engine {

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    if (!ActionEase::initWithAction(action)) return false;
    _period = period;
    return true;
}

}  // namespace engine
