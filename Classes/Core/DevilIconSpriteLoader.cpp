/*
 * Provides an autoreleased loader that returns a DevilIconSprite made from the scene reader; the
 * parent is unused.
 */
#include "Core/DevilIconSpriteLoader.h"

#include "InGame/DevilIconSprite.h"

DevilIconSpriteLoader* DevilIconSpriteLoader::loader() { return engine::createAutoreleased<DevilIconSpriteLoader>(); }

engine::Node* DevilIconSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return DevilIconSprite::devilIconSprite(reader);
}
