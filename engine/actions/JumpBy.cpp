/*
 * Adds a hop height to a straight move from the position saved at start, so the result depends on
 * t alone and not on earlier updates.
 */
#include "actions/JumpBy.h"

#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps)
{
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned int jumps)
{
    if (jumps == 0) {
        log("JumpBy: the number of jumps must be at least 1");
        return false;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float t)
{
    // Each hop is a parabola 4·h·f·(1 − f) over its own fraction f.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // With height 100 and 2 jumps, t = 0.25 gives hop 0.5 and lift 100. A t past 1 gets no lift,
    // so it doesn't begin another hop.
    float lift = t >= 1 ? 0 : _height * 4 * hop * (1 - hop);
    _target->setPosition(_start + Vec2(_delta.x * t, _delta.y * t + lift));
}

}  // namespace engine
