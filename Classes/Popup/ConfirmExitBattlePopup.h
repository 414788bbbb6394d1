#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to give up the current battle: a warning icon, the give-up
// title and body, confirm and cancel. Nothing in the game opens it yet; the
// end-of-battle screen goes back to the menu when it closes confirmed.
class ConfirmExitBattlePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 53;
    // Auto-released; the caller shows it.
    static ConfirmExitBattlePopup* create();
    ConfirmExitBattlePopup();

    void load() override;
    bool getConfirmed() const override { return MZConfirmationPopup::getConfirmed(); }
};
