#pragma once
#include <string>
#include <vector>

#include "UIBase/CCMWFrameData.h"

// One animation built from a parsed clip file; owned by the sprite that plays it.
struct CCMWAnimationData {
    std::vector<CCMWFrameData> frames;
    std::string fileName;
    int animationIndex = 0;

    int maxImageClipCount() const
    {
        int most = 0;
        for (const auto& frame : frames) most = frame.imageClipCount > most ? frame.imageClipCount : most;
        return most;
    }
};
