/*
 * Computes an offset along the curve from the progress and adds it to the position saved at the
 * start, so each update sets the place outright and rounding errors do not build up from frame to
 * frame.
 */
#include "actions/BezierBy.h"

#include "scene/Node.h"

namespace engine {

namespace {

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float bezierAt(float a, float b, float c, float d, float t)
{
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierBy::update(float t)
{
    const BezierConfig& c = _config;
    Vec2 offset(bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    _target->setPosition(_start + offset);
}

BezierBy* BezierBy::reverse() const
{
    BezierConfig back;
    back.endPosition = -_config.endPosition;
    // The control points swap and are measured from the old end: with end x 100 and controls 20
    // and 80, the way back has end -100 and controls -20 and -80.
    back.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    back.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, back);
}

}  // namespace engine
