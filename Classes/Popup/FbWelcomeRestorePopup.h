#pragma once
#include "UIElement/MZNoticePopup.h"

// Welcomes back a new install whose social-network account already has a
// player on the server; the registration screen restores that player when
// this notice has closed.
class FbWelcomeRestorePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 26;
    // A notice with the body text. Auto-released.
    static FbWelcomeRestorePopup* create(const char* body);
};
