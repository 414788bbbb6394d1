/*
 * Chooses the direction of the turn at start; update then follows it linearly.
 */
#include "actions/RotateTo.h"

#include <cmath>

#include "scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) { return createAutoreleased<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle)
{
    _end = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so -370 becomes -10.
    _start = std::fmod(target->getRotation(), 360.0f);
    _delta = _end - _start;
    // From 350 to 10 the delta is -340, corrected to 20, so the rotation ends at 370.
    if (_delta > 180) _delta -= 360;
    if (_delta < -180) _delta += 360;
}

void RotateTo::update(float t) { _target->setRotation(_start + _delta * t); }

}  // namespace engine
