/*
 * Builds the sprite for a scene file, handing the scene reader to its factory and ignoring the
 * parent.
 */
#include "Core/ItemShortDesSpriteLoader.h"

#include "PlayerSetting/ItemShortDesSprite.h"

ItemShortDesSpriteLoader* ItemShortDesSpriteLoader::loader() { return engine::createAutoreleased<ItemShortDesSpriteLoader>(); }

engine::Node* ItemShortDesSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return ItemShortDesSprite::itemShortDesSprite(reader);
}
