/*
 * Provides an autoreleased loader whose createNode passes only the scene reader to the
 * DevilAvatarSprite factory.
 */
#include "Core/DevilAvatarSpriteLoader.h"

#include "InGame/DevilAvatarSprite.h"

DevilAvatarSpriteLoader* DevilAvatarSpriteLoader::loader() { return engine::createAutoreleased<DevilAvatarSpriteLoader>(); }

engine::Node* DevilAvatarSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return DevilAvatarSprite::devilAvatarSprite(reader);
}
