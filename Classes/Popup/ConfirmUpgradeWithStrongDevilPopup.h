#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks again when a card of three stars or more is among the feeders, since
// it disappears with the upgrade. The card room reads getConfirmed() once it
// has hidden.
class ConfirmUpgradeWithStrongDevilPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 50;
    // Auto-released; the caller shows it.
    static ConfirmUpgradeWithStrongDevilPopup* create();
    ConfirmUpgradeWithStrongDevilPopup();

    void load() override;
};
