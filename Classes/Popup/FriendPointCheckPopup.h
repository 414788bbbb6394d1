#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Shown as the player leaves a battle fought with a partner card: it
// offers a friend request to the partner's owner, then returns to the game
// menu. This first form is what the battle screens show; its content comes
// with the friends' screens.
class FriendPointCheckPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 41;
    static FriendPointCheckPopup* create();
    FriendPointCheckPopup() { _bgType = 0; }
};
