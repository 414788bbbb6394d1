#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to feed the three chosen cards to the upgrade target. The card room reads
// getConfirmed() once it has hidden. This first form is the popup's frame;
// its texts come with the card-room actions.
class ConfirmUpgradePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 49;
    // Auto-released; the caller shows it.
    static ConfirmUpgradePopup* create();
};
