#include "InGame/PlayerAvatarSprite.h"

#include "Core/SceneFileLoading.h"
#include "Core/PlayerAvatarSpriteLoader.h"

PlayerAvatarSprite* PlayerAvatarSprite::playerAvatarSprite(const char* file)
{
    AnimSprite* sprite = SceneFileLoading::loadCCBISpriteWithDefaultLoader(file, "PlayerAvatarSprite",
                                                                           PlayerAvatarSpriteLoader::loader(), nullptr, false);
    return dynamic_cast<PlayerAvatarSprite*>(sprite);
}

void PlayerAvatarSprite::setAntiAliasTexParameters() {}

PlayerAvatarSprite* PlayerAvatarSprite::playerAvatarSprite(engine::SceneReader* reader)
{
    auto* sprite = new PlayerAvatarSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
