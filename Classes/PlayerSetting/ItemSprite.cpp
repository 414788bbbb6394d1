#include "PlayerSetting/ItemSprite.h"

ItemSprite* ItemSprite::create() { return engine::createAutoreleased<ItemSprite>(); }

bool ItemSprite::init() { return AnimSprite::init(); }
