/*
 * Declares a sprite loader whose createNode override decides which node the scene file gets.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "ItemShortDesSprite".
class ItemShortDesSpriteLoader : public engine::SpriteLoader {
public:
    static ItemShortDesSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
