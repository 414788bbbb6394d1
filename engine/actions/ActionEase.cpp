/*
 * Passes start, stop and progress on to an inner action, bending the progress through easedTime;
 * elapsed time is counted in the wrapper, and the inner action gets update directly instead of
 * step.
 */
#include "actions/ActionEase.h"

#include "base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    if (!initWithDuration(action->getDuration())) return false;
    _inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(easedTime(t)); }

}  // namespace engine
