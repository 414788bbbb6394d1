#pragma once
#include "Popup/RestoreEnergyNoticePopup.h"

// The one-button notice that a level needs more stamina than the player's
// maximum: the refill popup's layout without its offer, price or cancel.
class BeyoundUserSTAPopup : public RestoreEnergyNoticePopup {
public:
    static constexpr int IDENTITY = 15;
    // Auto-released; the flag changes nothing it shows.
    static BeyoundUserSTAPopup* create(bool fromShop);

    void load() override;
    // Any press closes it; it never sends a request.
    bool buttonPressed(engine::Ref* sender) override;
};
