#pragma once
#include "UIElement/MZPopup.h"

// The credits page. This first form is the framed popup with its close button.
class CreditPagePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 45;
    // Auto-released; the caller shows it.
    static CreditPagePopup* create();
    CreditPagePopup();
};
