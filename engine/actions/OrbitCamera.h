#pragma once
#include "actions/Action.h"

namespace engine {

// Turns the node about its vertical axis, as a camera orbiting it would see
// it: the y-rotation runs from the start angle by the delta angle (degrees).
// Radius and tilt are kept for callers that read them; drawing shows the
// y-rotation only.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float startAngleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float startAngleZ, float deltaAngleZ,
              float angleX, float deltaAngleX);

    void update(float t) override;
    OrbitCamera* clone() const override;
    // The same turn backwards: from the end angle back to the start.
    OrbitCamera* reverse() const override;

    float getRadius() const { return _radius; }
    float getDeltaRadius() const { return _deltaRadius; }
    float getStartAngleZ() const { return _startAngleZ; }
    float getDeltaAngleZ() const { return _deltaAngleZ; }
    float getAngleX() const { return _angleX; }
    float getDeltaAngleX() const { return _deltaAngleX; }

private:
    float _radius = 1, _deltaRadius = 0;
    float _startAngleZ = 0, _deltaAngleZ = 0;
    float _angleX = 0, _deltaAngleX = 0;
};

}  // namespace engine
