/*
 * Makes AnimSprite nodes for a scene reader, passing the reader on and ignoring the parent.
 */
#include "UIBase/AnimSpriteLoader.h"

#include "UIBase/AnimSprite.h"

AnimSpriteLoader* AnimSpriteLoader::loader() { return engine::createAutoreleased<AnimSpriteLoader>(); }

engine::Node* AnimSpriteLoader::createNode(engine::Node*, engine::SceneReader* reader)
{
    return AnimSprite::animSprite(reader);
}
