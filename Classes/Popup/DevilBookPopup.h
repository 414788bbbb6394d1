#pragma once
#include "UIElement/MZPopup.h"

// The devil album. This first form is the framed popup with its close button.
class DevilBookPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 38;
    // Auto-released; the caller shows it.
    static DevilBookPopup* create();
    DevilBookPopup();
};
