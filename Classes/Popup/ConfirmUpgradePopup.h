#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to feed the three chosen cards to the upgrade target for the
// gold cost; OK is off while the gold falls short. The card room reads
// getConfirmed() once it has hidden.
class ConfirmUpgradePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 49;
    // Auto-released; the caller shows it.
    static ConfirmUpgradePopup* create(int cost = 0);
    ConfirmUpgradePopup();

    void load() override;
    int getCost() const { return _cost; }

private:
    int _cost = 0;
};
