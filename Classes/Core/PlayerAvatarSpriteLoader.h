/*
 * Declares the loader through which a scene reader obtains a player avatar sprite as a node.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "PlayerAvatarSprite".
class PlayerAvatarSpriteLoader : public engine::SpriteLoader {
public:
    static PlayerAvatarSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
