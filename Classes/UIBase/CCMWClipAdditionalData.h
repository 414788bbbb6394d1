#pragma once
#include "base/Geometry.h"

// What an extra-data clip (or an image clip's module) carries beyond its place.
struct CCMWClipAdditionalData {
    float number1 = 0, number2 = 0;
    engine::Vec2 point;
    int value = 0;
    engine::Size size;
    float number3 = 0, number4 = 0;
    engine::Rect rect;  // the module rectangle of an image clip
};
