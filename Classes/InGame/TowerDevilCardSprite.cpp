#include "InGame/TowerDevilCardSprite.h"

TowerDevilCardSprite* TowerDevilCardSprite::towerDevilCardSprite(engine::SceneReader* reader)
{
    auto* sprite = new TowerDevilCardSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
