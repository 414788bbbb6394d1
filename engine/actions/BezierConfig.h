#pragma once
#include "base/Geometry.h"

namespace engine {

// A cubic Bézier path: from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

}  // namespace engine
