/*
 * Hands the scene reader to the sprite's own factory and leaves the parent unused; loaders
 * themselves are autoreleased.
 */
#include "Core/TowerDevilCardSpriteLoader.h"

#include "InGame/TowerDevilCardSprite.h"

TowerDevilCardSpriteLoader* TowerDevilCardSpriteLoader::loader() { return engine::createAutoreleased<TowerDevilCardSpriteLoader>(); }

engine::Node* TowerDevilCardSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return TowerDevilCardSprite::towerDevilCardSprite(reader);
}
