#pragma once
#include "UIBase/AnimSprite.h"

// A devil-card icon of the battle HUD. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class DevilIconSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static DevilIconSprite* devilIconSprite(engine::SceneReader* reader);
};
