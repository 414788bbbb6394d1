/*
 * Builds the sprite for a scene file, handing the scene reader to its factory and ignoring the
 * parent.
 */
#include "Core/HeroCardBoardSpriteLoader.h"

#include "PlayerSetting/HeroCardBoardSprite.h"

HeroCardBoardSpriteLoader* HeroCardBoardSpriteLoader::loader() { return engine::createAutoreleased<HeroCardBoardSpriteLoader>(); }

engine::Node* HeroCardBoardSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return HeroCardBoardSprite::heroCardBoardSprite(reader);
}
