/*
 * Maps the overall fraction t onto successive runs of one inner action. A start opens the first
 * run, update closes each run that t has passed and feeds the remainder to the open one, and stop
 * closes a run cut short. _innerRunning records whether an inner start still awaits its stop.
 */
#include "actions/Repeat.h"

#include "actions/RepeatForever.h"
#include "actions/StepInterruption.h"
#include "base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    RepeatForever::logIfInside(action, "Repeat");
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _running = true;
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::stop()
{
    _running = false;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

bool Repeat::finishRun()
{
    RefPtr<FiniteTimeAction> inner = _inner;
    inner->update(1);
    if (!stillRunning()) return false;
    // Cleared before the inner stop, so a callback that stops this repeat from there doesn't stop
    // the inner action twice.
    _innerRunning = false;
    inner->stop();
    if (!stillRunning()) return false;
    ++_completed;
    if (_completed < _times) {
        inner->startWithTarget(_target);
        _innerRunning = true;
    }
    return true;
}

bool Repeat::stillRunning() const { return _running && !isStepInterrupted(); }

void Repeat::update(float t)
{
    // Held while the inner action runs: a callback may drop the last other reference.
    RefPtr<Repeat> self(this);
    float runs = t * static_cast<float>(_times);
    // With 3 times, t = 0.7 gives runs = 2.1: two runs end here and the third then gets about 0.1.
    while (stillRunning() && _completed < _times && (t >= 1 || runs >= static_cast<float>(_completed + 1))) {
        if (!finishRun()) return;
    }
    // An inner action of duration 0 has no fraction to show, so it gets only the update(1) in
    // finishRun.
    if (stillRunning() && _innerRunning && _inner->getDuration() > 0) {
        _inner->update(runs - static_cast<float>(_completed));
    }
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

}  // namespace engine
