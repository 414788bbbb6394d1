#include "PlayerSetting/ItemDetailLayer.h"

#include "Battle/Item.h"
#include "scene/Director.h"

ItemDetailLayer* ItemDetailLayer::create() { return engine::createAutoreleased<ItemDetailLayer>(); }

bool ItemDetailLayer::init()
{
    if (!AnimLayer::initWithReader(nullptr)) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    preloadSpriteSheet("card_common.plist");
    preloadSpriteSheet("card_detail.plist");
    return true;
}

void ItemDetailLayer::loadItemDetail(Item* item, int shareWordType)
{
    if (!item) return;
    _item = item;
    _shareWordType = shareWordType;
}
