#pragma once
#include "UIElement/MZPopup.h"

// The backpack-full notice. This first form is the framed popup with its
// close button.
class InsufficientInventoryNoticePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 17;
    // Auto-released; the caller shows it.
    static InsufficientInventoryNoticePopup* create();
    InsufficientInventoryNoticePopup();
};
