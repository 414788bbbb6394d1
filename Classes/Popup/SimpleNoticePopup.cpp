#include "Popup/SimpleNoticePopup.h"

#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

SimpleNoticePopup* SimpleNoticePopup::create(SimpleNoticeType type, const std::string& title, const std::string& body)
{
    return createAutoreleased<SimpleNoticePopup>(type, title, body);
}

bool SimpleNoticePopup::init(SimpleNoticeType type, const std::string& title, const std::string& body)
{
    _noticeType = type;
    if (!RQPopup::init(IDENTITY)) return false;
    setTitle(title.c_str());
    setBody(body);
    return true;
}

const char* SimpleNoticePopup::iconFrame(SimpleNoticeType type)
{
    switch (type) {
    case SimpleNoticeType_Gem: return "icon/common_icon_gem.png";
    case SimpleNoticeType_Coin: return "icon/common_icon_coin.png";
    case SimpleNoticeType_FriendPoint: return "icon/common_icon_fdpoint.png";
    case SimpleNoticeType_Potion: return "icon/common_icon_potion.png";
    case SimpleNoticeType_Backpack: return "icon/common_icon_backpack.png";
    case SimpleNoticeType_Warning: return "icon/common_icon_warning.png";
    case SimpleNoticeType_Gear: return "icon/common_icon_gear.png";
    default: return nullptr;
    }
}

void SimpleNoticePopup::load()
{
    MZNoticePopup::load();
    const char* frame = iconFrame(_noticeType);
    if (!frame || !SpriteFrameCache::getInstance()->spriteFrameByName(frame)) return;
    _icon = Sprite::createWithSpriteFrameName(frame);
    if (_icon) addChild(_icon.get());
}
