#pragma once
#include "UIBase/AnimSprite.h"

// A tower devil-card sprite. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class TowerDevilCardSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static TowerDevilCardSprite* towerDevilCardSprite(engine::SceneReader* reader);
};
