#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to unlock the shown hero for 10 magic gems, with the texts of
// the language data. The card room reads getConfirmed() once it has hidden.
class ConfirmUnlockHeroPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 54;
    // Auto-released; the caller shows it.
    static ConfirmUnlockHeroPopup* create();

    void load() override;
};
