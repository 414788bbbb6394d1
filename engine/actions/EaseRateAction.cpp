/*
 * Stores the curve's rate once the base class accepts the action.
 */
#include "actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    if (!ActionEase::initWithAction(action)) return false;
    _rate = rate;
    return true;
}

}  // namespace engine
