#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "CardSprite".
class CardSpriteLoader : public engine::SpriteLoader {
public:
    static CardSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
