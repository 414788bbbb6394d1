#pragma once
#include "UIElement/MZPopup.h"

// The mailbox. This first form is the framed popup with its close button.
class MailPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 8;
    // Auto-released; the caller shows it.
    static MailPopup* create();
    MailPopup();
};
