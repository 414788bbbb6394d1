/*
 * Wraps one interval action and passes start, stop and scaled frame time on to it; the end of the
 * run is the inner action's to decide.
 */
#include "actions/Speed.h"

#include "base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) { return createAutoreleased<Speed>(action, speed); }

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action) {
        log("Speed: no action to run");
        return false;
    }
    _inner = action;
    _speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // A callback inside the step may drop this Speed and its _inner, so a local reference keeps
    // the inner action alive until step returns.
    RefPtr<ActionInterval> inner = _inner;
    inner->step(dt * _speed);
}

Speed* Speed::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back, _speed) : nullptr;
}

}  // namespace engine
