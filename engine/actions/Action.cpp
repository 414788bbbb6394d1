#include "actions/Action.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
// Elapsed time is a sum of float frame steps; an end within this margin counts as
// reached, so that 30 steps of 1/30 s finish a one-second action.
constexpr float TIME_EPSILON = 1e-5f;
}  // namespace

Action::~Action() = default;

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
}

void Action::stop()
{
    _target = nullptr;
}

bool ActionInterval::initWithDuration(float duration)
{
    if (std::isnan(duration) || duration < 0) {
        log("ActionInterval: invalid duration %f taken as 0", static_cast<double>(duration));
        duration = 0;
    }
    _duration = duration;
    _elapsed = 0;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    return _elapsed + TIME_EPSILON >= _duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    float t = isDone() ? 1.0f : _elapsed / _duration;
    update(std::fmax(0.0f, std::fmin(1.0f, t)));
}

void ActionInstant::step(float dt)
{
    (void)dt;
    update(1);
}

}  // namespace engine
