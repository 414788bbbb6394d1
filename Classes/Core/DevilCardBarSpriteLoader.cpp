/*
 * Provides an autoreleased loader that leaves the parent unused and has DevilCardBarSprite build
 * itself from the scene reader.
 */
#include "Core/DevilCardBarSpriteLoader.h"

#include "InGame/DevilCardBarSprite.h"

DevilCardBarSpriteLoader* DevilCardBarSpriteLoader::loader() { return engine::createAutoreleased<DevilCardBarSpriteLoader>(); }

engine::Node* DevilCardBarSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return DevilCardBarSprite::devilCardBarSprite(reader);
}
