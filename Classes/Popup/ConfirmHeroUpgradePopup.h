#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to raise the shown hero one level for friend points. The card room reads
// getConfirmed() once it has hidden. This first form is the popup's frame;
// its texts come with the card-room actions.
class ConfirmHeroUpgradePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 14;
    // Auto-released; the caller shows it.
    static ConfirmHeroUpgradePopup* create();
};
