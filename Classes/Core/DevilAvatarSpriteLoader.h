/*
 * Changes just the node creation step of engine::SpriteLoader and inherits everything else.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "DevilAvatarSprite".
class DevilAvatarSpriteLoader : public engine::SpriteLoader {
public:
    static DevilAvatarSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
