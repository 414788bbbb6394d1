#include "InGame/PlayerAvatarSprite.h"

#include "Core/GameLayerFlowController.h"
#include "Core/PlayerAvatarSpriteLoader.h"

PlayerAvatarSprite* PlayerAvatarSprite::playerAvatarSprite(const char* file)
{
    AnimSprite* sprite = GameLayerFlowController::loadCCBISpriteWithDefaultLoader(file, "PlayerAvatarSprite",
                                                                           PlayerAvatarSpriteLoader::loader(), nullptr, false);
    return dynamic_cast<PlayerAvatarSprite*>(sprite);
}

PlayerAvatarSprite::PlayerAvatarSprite() { preloadSpriteSheet("hero.plist"); }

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
