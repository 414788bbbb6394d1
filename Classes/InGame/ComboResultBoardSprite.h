#pragma once
#include "UIBase/AnimSprite.h"

// The combo result board. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class ComboResultBoardSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static ComboResultBoardSprite* comboResultBoardSprite(engine::SceneReader* reader);
};
