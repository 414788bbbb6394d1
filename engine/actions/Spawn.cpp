/*
 * Runs several finite actions side by side on one node. init keeps the non-null ones, each with a
 * running flag, and takes the longest duration as the spawn's own. update turns the spawn's
 * fraction into elapsed time and then into the fraction of each running member, and finish retires
 * those whose time is up. An inner action may stop the spawn through a callback, so stillRunning
 * is asked before the loop goes on.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "actions/RepeatForever.h"
#include "actions/StepInterruption.h"
#include "base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            if (i + 1 < actions.size()) log("Spawn: skipping a null action at %zu", i);
            continue;
        }
        RepeatForever::logIfInside(actions[i], "Spawn");
        _actions.push_back(Member{actions[i], false});
        longest = std::max(longest, actions[i]->getDuration());
    }
    if (_actions.empty()) {
        log("Spawn: no actions to run");
        return false;
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _running = true;
    for (Member& member : _actions) {
        member.action->startWithTarget(target);
        member.running = true;
    }
}

void Spawn::stop()
{
    _running = false;
    for (Member& member : _actions) {
        if (!member.running) continue;
        member.running = false;
        member.action->stop();
    }
    ActionInterval::stop();
}

// If update(1) led to stop(), that call has already stopped this member, so the early return
// avoids a second stop. The flag is cleared before action->stop() for the same reason.
bool Spawn::finish(Member& member)
{
    RefPtr<FiniteTimeAction> action = member.action;
    action->update(1);
    if (!stillRunning()) return false;
    member.running = false;
    action->stop();
    return stillRunning();
}

bool Spawn::stillRunning() const { return _running && !isStepInterrupted(); }

void Spawn::update(float t)
{
    // Held while inner actions run: a callback may drop the last other reference.
    RefPtr<Spawn> self(this);
    // In a 2 s spawn, a 1 s action gets update(0.5) at t = 0.25; at t = 0.5 now reaches 1 and it
    // finishes.
    float now = t * _duration;
    for (Member& member : _actions) {
        if (!member.running) continue;
        float length = member.action->getDuration();
        // A zero-length action finishes on the first update, so the division below never sees 0.
        if (t >= 1 || now >= length) {
            if (!finish(member)) return;
        } else if (length > 0) {
            member.action->update(now / length);
            if (!stillRunning()) return;
        }
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Member& member : _actions) copies.push_back(member.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const Member& member : _actions) {
        FiniteTimeAction* back = member.action->reverse();
        if (!back) return nullptr;
        // A shorter action ran at the start, so backwards it runs at the end.
        float wait = _duration - member.action->getDuration();
        // In a 3 s spawn, a 1 s action waits 2 s before its reverse runs; the longest has no wait
        // and goes in bare.
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

}  // namespace engine
