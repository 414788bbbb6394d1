#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to evolve the chosen card. The card room reads
// getConfirmed() once it has hidden. This first form is the popup's frame;
// its texts come with the card-room actions.
class ConfirmEvolutionPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 48;
    // Auto-released; the caller shows it.
    static ConfirmEvolutionPopup* create();
};
