#pragma once
#include "Popup/LoginChainStep.h"

namespace engine {
class LabelTTF;
}

// The friend points the player's partner card earned since the last login.
// Closing it queues the unread-mail notice when any message is unread.
class FriendPointEarnedPopup : public LoginChainStep {
public:
    static constexpr int IDENTITY = 43;
    static FriendPointEarnedPopup* create();

    void load() override;
    void closeItemPressed() override;

    int getEarnedFriendPoint() const { return _earnedFriendPoint; }
    engine::LabelTTF* getEarnedLabel() const { return _earnedLabel; }

private:
    void addEarnedRow();

    int _earnedFriendPoint = 0;
    engine::LabelTTF* _earnedLabel = nullptr;  // not owned: a child of this popup
};
