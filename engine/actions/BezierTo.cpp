/*
 * Keeps the given points untouched and derives BezierBy's relative ones from them at every start,
 * so a restart from another place still ends at the same point.
 */
#include "actions/BezierTo.h"

#include "scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    _absolute = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // The base call must come first, since it sets _start.
    _config.endPosition = _absolute.endPosition - _start;
    _config.controlPoint1 = _absolute.controlPoint1 - _start;
    _config.controlPoint2 = _absolute.controlPoint2 - _start;
}

}  // namespace engine
