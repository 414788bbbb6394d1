#pragma once
#include "Popup/LoginChainStep.h"

// The reminder of unread mail, the last step of the login chain.
class NewMailNoticePopup : public LoginChainStep {
public:
    static constexpr int IDENTITY = 24;
    // unreadCount: the number the body tells. Auto-released.
    static NewMailNoticePopup* create(int unreadCount);

    void load() override;
    // Once the notice has gone after its OK, the hub's mail button is
    // pressed for the player: the chain ends in the mailbox.
    void hideFinished() override;

    int getUnreadCount() const { return _unreadCount; }

private:
    int _unreadCount = 0;
};
