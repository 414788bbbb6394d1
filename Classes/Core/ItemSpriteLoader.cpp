/*
 * Builds a plain item sprite for a scene file, ignoring both parent and reader.
 */
#include "Core/ItemSpriteLoader.h"

#include "PlayerSetting/ItemSprite.h"

ItemSpriteLoader* ItemSpriteLoader::loader() { return engine::createAutoreleased<ItemSpriteLoader>(); }

engine::Node* ItemSpriteLoader::createNode(engine::Node*, engine::SceneReader*) { return ItemSprite::create(); }
