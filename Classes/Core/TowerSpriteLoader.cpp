/*
 * Passes the scene reader through to the tower sprite's factory; the parent is ignored.
 */
#include "Core/TowerSpriteLoader.h"

#include "GameMenu/TowerSprite.h"

TowerSpriteLoader* TowerSpriteLoader::loader() { return engine::createAutoreleased<TowerSpriteLoader>(); }

engine::Node* TowerSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return TowerSprite::towerSprite(reader);
}
