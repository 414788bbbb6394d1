/*
 * Provides an autoreleased loader that ignores the parent and passes the scene reader on to the
 * ComboResultBoardSprite factory.
 */
#include "Core/ComboResultBoardSpriteLoader.h"

#include "InGame/ComboResultBoardSprite.h"

ComboResultBoardSpriteLoader* ComboResultBoardSpriteLoader::loader() { return engine::createAutoreleased<ComboResultBoardSpriteLoader>(); }

engine::Node* ComboResultBoardSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return ComboResultBoardSprite::comboResultBoardSprite(reader);
}
