#pragma once
#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// One entry of a frame animation: which sprite frame, for how long, mirrored how.
class CCAnimatedSpriteFrame : public engine::Ref {
public:
    static CCAnimatedSpriteFrame* create();
    bool init() { return true; }

    engine::RefPtr<engine::String> _frameName;
    float _time = 0;
    bool _flipX = false;
    bool _flipY = false;
};
