/*
 * Provides an autoreleased loader that ignores the parent and builds a CardLockSprite from the
 * scene reader.
 */
#include "Core/CardLockSpriteLoader.h"

#include "InGame/CardLockSprite.h"

CardLockSpriteLoader* CardLockSpriteLoader::loader() { return engine::createAutoreleased<CardLockSpriteLoader>(); }

engine::Node* CardLockSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return CardLockSprite::cardLockSprite(reader);
}
