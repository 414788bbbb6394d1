/*
 * Declares the loader whose createNode override supplies the node for that scene file name.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "TowerDevilCardSprite".
class TowerDevilCardSpriteLoader : public engine::SpriteLoader {
public:
    static TowerDevilCardSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
