#include "InGame/CardLockSprite.h"

CardLockSprite* CardLockSprite::cardLockSprite(engine::SceneReader* reader)
{
    auto* sprite = new CardLockSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
