/*
 * Turns factors into end scales at start and leaves the blending to ScaleTo::update, which reads
 * the same start and end fields.
 */
#include "actions/ScaleBy.h"

#include "scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return createAutoreleased<ScaleBy>(duration, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Relies on the start scales saved by the base call: a factor of 3 on a scale of 2 ends at 6.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::reverse() const
{
    if (_factorX == 0 || _factorY == 0) return nullptr;
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

}  // namespace engine
