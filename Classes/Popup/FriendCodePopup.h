#pragma once
#include "UIElement/MZPopup.h"

// Entry of a friend's invitation code. This first form is the framed popup
// with its close button.
class FriendCodePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 61;
    // Auto-released; the caller shows it.
    static FriendCodePopup* create();
    FriendCodePopup();
};
