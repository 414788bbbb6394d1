#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to clear the upgrade target and its feeders; its OK clears
// them in the card room that shows it (its delegate) and closes without the
// confirmed flag.
class CancelUpgradeItemPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 24;
    // Auto-released; the caller shows it.
    static CancelUpgradeItemPopup* create();
    CancelUpgradeItemPopup();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
};
