#include "actions/RepeatForever.h"

#include "base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _inner = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_running) {
        _running = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

bool RepeatForever::startNextRun(float leftOver)
{
    _inner->stop();
    if (!_running) return false;
    _inner->startWithTarget(_target);
    _inner->step(0);  // the first step of a run sees elapsed 0
    if (!_running) return false;
    if (leftOver > 0) _inner->step(leftOver);
    return _running;
}

void RepeatForever::step(float dt)
{
    // Held while the inner action runs: a callback may drop the last other reference.
    RefPtr<RepeatForever> self(this);
    RefPtr<ActionInterval> inner = _inner;
    inner->step(dt);
    if (!_running || !inner->isDone()) return;
    if (inner->getDuration() <= 0) {
        startNextRun(0);  // one run a frame: nothing to carry over
        return;
    }
    while (_running && inner->isDone()) {
        float leftOver = inner->getElapsed() - inner->getDuration();
        if (!startNextRun(leftOver)) return;
    }
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
