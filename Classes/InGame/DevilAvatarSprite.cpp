#include "InGame/DevilAvatarSprite.h"

DevilAvatarSprite* DevilAvatarSprite::devilAvatarSprite(engine::SceneReader* reader)
{
    auto* sprite = new DevilAvatarSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
