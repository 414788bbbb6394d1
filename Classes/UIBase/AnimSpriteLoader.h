#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "AnimSprite".
class AnimSpriteLoader : public engine::SpriteLoader {
public:
    static AnimSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
