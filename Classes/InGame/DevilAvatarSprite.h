#pragma once
#include "UIBase/AnimSprite.h"

// The enemy devil's avatar. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class DevilAvatarSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static DevilAvatarSprite* devilAvatarSprite(engine::SceneReader* reader);
};
