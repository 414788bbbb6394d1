#pragma once
#include "UIBase/AnimSprite.h"

// A board-slot lock. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class CardLockSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static CardLockSprite* cardLockSprite(engine::SceneReader* reader);
};
