/*
 * Blends the x and y scales separately, from values saved at start to end values set by init or by
 * a subclass at start.
 */
#include "actions/ScaleTo.h"

#include "actions/ActionMath.h"
#include "scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Only the start values are read here, so a subclass can set the ends after calling this.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    // From 1 to 3, t = 0.25 gives 1.5.
    _target->setScaleX(action_math::lerp(_startX, _endX, t));
    _target->setScaleY(action_math::lerp(_startY, _endY, t));
}

}  // namespace engine
