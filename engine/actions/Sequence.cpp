/*
 * Plays actions one after another by mapping t onto a timeline of end times built in init. A start
 * only resets the state; update starts each action in its turn, finishes those whose end has
 * passed and gives the current one its own fraction. _actions and _ends match by index, and
 * _currentStarted tells stop whether an inner action is open.
 */
#include "actions/Sequence.h"

#include "actions/RepeatForever.h"
#include "actions/StepInterruption.h"
#include "base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            // A null in last place is skipped without a log line; one before it is reported.
            if (i + 1 < actions.size()) log("Sequence: skipping a null action at %zu", i);
            continue;
        }
        RepeatForever::logIfInside(actions[i], "Sequence");
        _actions.emplace_back(actions[i]);
        total += actions[i]->getDuration();
        // Durations 1, 2 and 3 give ends 1, 3 and 6.
        _ends.push_back(total);
    }
    if (_actions.empty()) {
        log("Sequence: no actions to run");
        return false;
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _running = true;
}

void Sequence::stop()
{
    _running = false;
    if (_currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::startCurrent()
{
    _actions[_current]->startWithTarget(_target);
    _currentStarted = true;
}

bool Sequence::finishCurrent()
{
    RefPtr<FiniteTimeAction> action = _actions[_current];
    action->update(1);
    if (!stillRunning()) return false;
    // The state moves on before the inner stop, so a callback that stops the sequence from there
    // can't stop this action a second time.
    _currentStarted = false;
    ++_current;
    action->stop();
    return stillRunning();
}

bool Sequence::stillRunning() const { return _running && !isStepInterrupted(); }

void Sequence::update(float t)
{
    // Held while inner actions run: a callback may drop the last other reference.
    RefPtr<Sequence> self(this);
    float now = t * _duration;
    while (stillRunning() && _current < _actions.size()) {
        // Started only when its turn comes, so it reads the node as the earlier actions left it.
        if (!_currentStarted) startCurrent();
        FiniteTimeAction* action = _actions[_current];
        float end = _ends[_current];
        // A t of 1 or more finishes all actions left, without relying on how the summed durations
        // round.
        if (t >= 1 || now >= end) {
            if (!finishCurrent()) return;
            continue;
        }
        float length = action->getDuration();
        // With ends 1 and 3, now = 2 gives the second action (2 - (3 - 2)) / 2 = 0.5. The check
        // keeps a zero length out of the division.
        if (length > 0) action->update((now - (end - length)) / length);
        return;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One action without a reverse leaves the whole sequence without one.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
