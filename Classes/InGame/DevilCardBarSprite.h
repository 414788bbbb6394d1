#pragma once
#include "UIBase/AnimSprite.h"

// A devil-card bar. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class DevilCardBarSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static DevilCardBarSprite* devilCardBarSprite(engine::SceneReader* reader);
};
