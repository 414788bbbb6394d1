#include "Popup/NewMailNoticePopup.h"

#include <cstdio>

#include "labels/LabelTTF.h"
#include "Popup/LoginChainHelpers.h"
#include "sprites/Sprite.h"

using namespace engine;

NewMailNoticePopup* NewMailNoticePopup::create(int unreadCount)
{
    auto* popup = new NewMailNoticePopup();
    popup->_unreadCount = unreadCount;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

NewMailNoticePopup::NewMailNoticePopup() { preloadSpriteSheet("login.plist"); }

void NewMailNoticePopup::load()
{
    MZNoticePopup::load();
    addPicture();
    setTitle("新訊息");
    char body[64];
    std::snprintf(body, sizeof body, "你有 %d 封未讀訊息", _unreadCount);
    setBody(body);
    if (_bodyLabel) _bodyLabel->setPosition(Vec2(0, -50));
}

void NewMailNoticePopup::addPicture() { _picture = addLoginChainPicture(this, "login_new_msg_image.png", "notice/login_notice_msg.png"); }

void NewMailNoticePopup::show(RQPopupDelegate* delegate)
{
    MZNoticePopup::show(delegate);
    setHubBarsEnabled(false);
}

void NewMailNoticePopup::hideFinished()
{
    setHubBarsEnabled(true);
    MZNoticePopup::hideFinished();
}
