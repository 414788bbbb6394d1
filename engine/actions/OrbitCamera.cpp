/*
 * Maps t linearly onto the target's y-rotation. The radius and x-angle values are carried through
 * clone and reverse but play no part in update.
 */
#include "actions/OrbitCamera.h"

#include "scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float startAngleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX)
{
    return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, startAngleZ, deltaAngleZ, angleX,
                                           deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float startAngleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX)
{
    _radius = radius;
    _deltaRadius = deltaRadius;
    _startAngleZ = startAngleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return initWithDuration(duration);
}

// With start 30 and delta 90, t = 0.5 sets 75. The node's own rotation is not read, so it snaps to
// the start angle at t = 0.
void OrbitCamera::update(float t) { _target->setRotationY(_startAngleZ + _deltaAngleZ * t); }

OrbitCamera* OrbitCamera::clone() const
{
    return create(_duration, _radius, _deltaRadius, _startAngleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Each pair begins at its old end with the delta negated: 30 by 90 becomes 120 by -90.
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _startAngleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

}  // namespace engine
