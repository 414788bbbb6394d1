// GameManager: the popups that greet a login.
#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Popup/FriendPointEarnedPopup.h"
#include "Popup/LoginChainHelpers.h"
#include "Popup/NewMailNoticePopup.h"
#include "Popup/NoticeNewsPopup.h"
#include "base/Log.h"

void GameManager::showLoginPopUp()
{
    engine::log("GameManager::showLoginPopUp()");
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    RQPopup* first = nullptr;
    if (_curLoginType && _curLoginType->getString() == "fullLogin") {
        // The news page leads on to the rest of the chain itself.
        first = NoticeNewsPopup::create(true);
    } else if (earnedLoginFriendPoints() >= 1) {
        first = FriendPointEarnedPopup::create();
    } else if (const int unread = unreadInboxMessageCount(); unread >= 1) {
        first = NewMailNoticePopup::create(unread);
    }
    if (first) popups->showPopupOnTop(first, nullptr, popups);
}
