/*
 * Builds the avatar sprite a scene file asks for, passing the reader on and ignoring the parent
 * node.
 */
#include "Core/PlayerAvatarSpriteLoader.h"

#include "InGame/PlayerAvatarSprite.h"

PlayerAvatarSpriteLoader* PlayerAvatarSpriteLoader::loader() { return engine::createAutoreleased<PlayerAvatarSpriteLoader>(); }

engine::Node* PlayerAvatarSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return PlayerAvatarSprite::playerAvatarSprite(reader);
}
