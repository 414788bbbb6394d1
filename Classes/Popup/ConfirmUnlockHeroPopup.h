#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to unlock the shown hero for 10 magic gems. The card room reads
// getConfirmed() once it has hidden. This first form is the popup's frame;
// its texts come with the card-room actions.
class ConfirmUnlockHeroPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 54;
    // Auto-released; the caller shows it.
    static ConfirmUnlockHeroPopup* create();
};
