#pragma once
#include "UIElement/MZNoticePopup.h"

namespace engine {
class LabelTTF;
class Node;
}

// The friend points the player's partner card earned since the last login.
// Closing it queues the unread-mail notice when any message is unread.
class FriendPointEarnedPopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 43;
    static FriendPointEarnedPopup* create();
    FriendPointEarnedPopup();

    void load() override;
    void show(RQPopupDelegate* delegate) override;
    void hideFinished() override;
    void closeItemPressed() override;

    int getEarnedFriendPoint() const { return _earnedFriendPoint; }
    engine::Node* getPicture() const { return _picture; }
    engine::LabelTTF* getEarnedLabel() const { return _earnedLabel; }

private:
    void addPicture();
    void addEarnedRow();

    int _earnedFriendPoint = 0;
    engine::Node* _picture = nullptr;          // not owned: a child of this popup
    engine::LabelTTF* _earnedLabel = nullptr;  // not owned: a child of this popup
};
