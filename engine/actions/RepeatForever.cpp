#include "actions/RepeatForever.h"

#include "actions/StepInterruption.h"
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
    if (!stillRunning()) return false;
    _inner->startWithTarget(_target);
    _inner->step(0);  // the first step of a run sees elapsed 0
    if (!stillRunning()) return false;
    if (leftOver > 0) _inner->step(leftOver);
    return stillRunning();
}

bool RepeatForever::stillRunning() const { return _running && !isStepInterrupted(); }

void RepeatForever::step(float dt)
{
    // Held while the inner action runs: a callback may drop the last other reference.
    RefPtr<RepeatForever> self(this);
    RefPtr<ActionInterval> inner = _inner;
    inner->step(dt);
    if (!stillRunning() || !inner->isDone()) return;
    if (inner->getDuration() <= 0) {
        // One run a frame: restarted now, it runs in the next frame's step.
        inner->stop();
        if (stillRunning()) inner->startWithTarget(_target);
        return;
    }
    while (stillRunning() && inner->isDone()) {
        float leftOver = inner->getElapsed() - inner->getDuration();
        if (!startNextRun(leftOver)) return;
        // Nothing left to carry (an end reached within rounding): the new run
        // has taken its first step and goes on next frame.
        if (leftOver <= 0) return;
    }
}

void RepeatForever::update(float t) { _inner->update(t); }

bool RepeatForever::logIfInside(const FiniteTimeAction* action, const char* container)
{
    // Asked of every action put in a container: a virtual answer, not a cast.
    if (!action || !action->runsForever()) return false;
    log("%s: a RepeatForever inside it never ends; it runs once", container);
    return true;
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
