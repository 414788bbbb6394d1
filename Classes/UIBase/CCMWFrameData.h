#pragma once
#include <vector>

#include "UIBase/CCMWClipData.h"

// One shown frame of an animation: its clips in element order.
struct CCMWFrameData {
    std::vector<CCMWClipData> clips;
    int imageClipCount = 0;
    int animationFrameIndex = 0;
    int duration = 0;
    int extra1 = 0, extra2 = 0;
};
