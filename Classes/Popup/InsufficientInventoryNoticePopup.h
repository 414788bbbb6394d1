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

    // True after it closed when the player chose to level up or sell a devil
    // card (the card room was opened).
    bool ifDismiss() const { return _dismiss; }

private:
    bool _dismiss = false;
};
