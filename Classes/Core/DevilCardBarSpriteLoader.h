/*
 * Plugs a game sprite into engine::SpriteLoader by overriding the call that creates the node.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "DevilCardBarSprite".
class DevilCardBarSpriteLoader : public engine::SpriteLoader {
public:
    static DevilCardBarSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
