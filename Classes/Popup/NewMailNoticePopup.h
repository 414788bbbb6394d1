#pragma once
#include "UIElement/MZNoticePopup.h"

namespace engine {
class Node;
}

// The reminder of unread mail, the last step of the login chain.
class NewMailNoticePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 24;
    // unreadCount: the number the body tells. Auto-released.
    static NewMailNoticePopup* create(int unreadCount);
    NewMailNoticePopup();

    void load() override;
    void show(RQPopupDelegate* delegate) override;
    void hideFinished() override;

    int getUnreadCount() const { return _unreadCount; }
    engine::Node* getPicture() const { return _picture; }

private:
    void addPicture();

    int _unreadCount = 0;
    engine::Node* _picture = nullptr;  // not owned: a child of this popup
};
