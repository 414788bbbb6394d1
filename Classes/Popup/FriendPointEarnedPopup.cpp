/*
 * Shows one number and passes control on when closed. load() reads the earned points once into
 * _earnedFriendPoint, and addEarnedRow() prints that stored value, so the read has to come first.
 * closeItemPressed() looks up the unread mail only at the moment of closing.
 */
#include "Popup/FriendPointEarnedPopup.h"

#include <string>

#include "GamePopupManager.h"
#include "labels/LabelTTF.h"
#include "Popup/LoginChainHelpers.h"
#include "Popup/NewMailNoticePopup.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
LabelTTF* blackLabel(const std::string& text, const Vec2& anchor, const Vec2& position)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", 20);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}
}  // namespace

FriendPointEarnedPopup* FriendPointEarnedPopup::create()
{
    return createAutoreleased<FriendPointEarnedPopup>(IDENTITY);
}

void FriendPointEarnedPopup::load()
{
    MZNoticePopup::load();
    _earnedFriendPoint = earnedLoginFriendPoints();
    addPicture("login_fdpoint_get_image.png", "notice/login_notice_fdpoint.png");
    addEarnedRow();
    setTitle("榮譽點數");
}

void FriendPointEarnedPopup::addEarnedRow()
{
    // The caption's right edge is at x 0, the number is centred at 20 and the icon at 50, so the
    // three read as one row.
    addChild(blackLabel("一共得到", Vec2(1, 0.5f), Vec2(0, -50)));
    _earnedLabel = blackLabel(std::to_string(_earnedFriendPoint), Vec2(0.5f, 0.5f), Vec2(20, -50));
    addChild(_earnedLabel);
    if (Sprite* icon = Sprite::createWithSpriteFrameName("common_currency_fdpoint_s.png")) {
        icon->setPosition(Vec2(50, -50));
        addChild(icon);
    }
}


void FriendPointEarnedPopup::closeItemPressed()
{
    const int unread = unreadInboxMessageCount();
    // The notice is queued before the base class closes this popup, so it is already waiting by
    // then. With no unread mail nothing is queued.
    if (unread >= 1) GamePopupManager::sharedInstance()->queuePopup(NewMailNoticePopup::create(unread));
    MZNoticePopup::closeItemPressed();
}
