#include "PlayerSetting/HeroCardBoardSprite.h"

HeroCardBoardSprite* HeroCardBoardSprite::heroCardBoardSprite(engine::SceneReader* reader)
{
    auto* sprite = new HeroCardBoardSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
