#pragma once
#include "base/Geometry.h"

class MZNoticePopup;

// What the world map's two notices share: the pop animation, the picture of
// the finished map above the text, the title, and the body at its place.
void buildWorldMapNotice(MZNoticePopup* popup, const char* title, const char* body, const engine::Vec2& bodyAt,
                         float bodyScale);
