#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks before logging out of the community. Confirmed, it logs out and
// closes with its close flag clear, so the community menu closes after it.
class ConfirmLogoutCommunityPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 3;
    // Auto-released.
    static ConfirmLogoutCommunityPopup* create();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
};
