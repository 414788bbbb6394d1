/*
 * Extends engine::SpriteLoader with its own node creation and adds no state of its own.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "DevilIconSprite".
class DevilIconSpriteLoader : public engine::SpriteLoader {
public:
    static DevilIconSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
