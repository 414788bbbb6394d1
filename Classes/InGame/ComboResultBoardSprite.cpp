#include "InGame/ComboResultBoardSprite.h"

ComboResultBoardSprite* ComboResultBoardSprite::comboResultBoardSprite(engine::SceneReader* reader)
{
    auto* sprite = new ComboResultBoardSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
