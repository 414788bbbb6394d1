#pragma once
#include "UIBase/AnimSprite.h"

// A hero card board. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class HeroCardBoardSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static HeroCardBoardSprite* heroCardBoardSprite(engine::SceneReader* reader);
};
