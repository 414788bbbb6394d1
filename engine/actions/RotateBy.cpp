/*
 * Adds a fraction of the turn to the rotation saved at start, so each update is independent of the
 * last.
 */
#include "actions/RotateBy.h"

#include "scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    return createAutoreleased<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle)
{
    _delta = deltaAngle;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// Nothing is wrapped: from 350 by 720 it ends at 1070.
void RotateBy::update(float t) { _target->setRotation(_start + _delta * t); }

}  // namespace engine
