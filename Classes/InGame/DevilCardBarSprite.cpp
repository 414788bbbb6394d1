#include "InGame/DevilCardBarSprite.h"

DevilCardBarSprite* DevilCardBarSprite::devilCardBarSprite(engine::SceneReader* reader)
{
    auto* sprite = new DevilCardBarSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
