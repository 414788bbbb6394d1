/*
 * A sprite loader that overrides only node creation and inherits the rest from
 * engine::SpriteLoader.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "CardLockSprite".
class CardLockSpriteLoader : public engine::SpriteLoader {
public:
    static CardLockSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
