#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "ItemSprite".
class ItemSpriteLoader : public engine::SpriteLoader {
public:
    static ItemSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
