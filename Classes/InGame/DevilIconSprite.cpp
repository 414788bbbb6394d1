#include "InGame/DevilIconSprite.h"

DevilIconSprite* DevilIconSprite::devilIconSprite(engine::SceneReader* reader)
{
    auto* sprite = new DevilIconSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
