#pragma once
#include "UIBase/CCMWClipAdditionalData.h"
#include "base/Geometry.h"

// One clip of a frame: a module placed on a sheet, or an extra-data record.
struct CCMWClipData {
    int framePosition = 0;  // the frame's position in its animation
    int partIndex = 0;
    int flags = 0;
    engine::Vec2 position;
    int imageIndex = -1;  // -1 for extra-data clips
    CCMWClipAdditionalData extra;

    bool isImageClip() const { return flags % 2 == 0; }
    // 0 none, 2 horizontal, 4 vertical, 6 both.
    int flip() const { return flags % 8; }
};
