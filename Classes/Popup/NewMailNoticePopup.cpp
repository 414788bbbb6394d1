/*
 * Tells the player the number of unread mails and, after OK, presses the mail button of the main
 * menu bar. The count is stored before init() so that it is in place whenever load() runs.
 */
#include "Popup/NewMailNoticePopup.h"

#include <cstdio>

#include "labels/LabelTTF.h"
#include "UIElement/MZMainMenuBar.h"

using namespace engine;

NewMailNoticePopup* NewMailNoticePopup::create(int unreadCount)
{
    auto* popup = new NewMailNoticePopup();
    popup->_unreadCount = unreadCount;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

void NewMailNoticePopup::load()
{
    MZNoticePopup::load();
    addPicture("login_new_msg_image.png", "notice/login_notice_msg.png");
    setTitle("新訊息");
    char body[64];
    std::snprintf(body, sizeof body, "你有 %d 封未讀訊息", _unreadCount);
    setBody(body);
    if (_bodyLabel) _bodyLabel->setPosition(Vec2(0, -50));
}


void NewMailNoticePopup::hideFinished()
{
    // Read before the base step runs, so nothing done there can change the answer.
    const bool okPressed = getIsItemClosePressed();
    // The manager's stack may hold the last other reference.
    RefPtr<NewMailNoticePopup> self = this;
    LoginChainStep::hideFinished();
    MZMainMenuBar* bar = MZMainMenuBar::current();
    // Without a bar, or before its main menu has loaded, the notice just closes.
    if (okPressed && bar && bar->isMainMenuLoaded()) bar->pressMailButton();
}
