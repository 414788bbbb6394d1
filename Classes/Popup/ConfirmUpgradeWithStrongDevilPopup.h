#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks again when a feeder is of rarity 3 or more. The card room reads
// getConfirmed() once it has hidden. This first form is the popup's frame;
// its texts come with the card-room actions.
class ConfirmUpgradeWithStrongDevilPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 50;
    // Auto-released; the caller shows it.
    static ConfirmUpgradeWithStrongDevilPopup* create();
};
