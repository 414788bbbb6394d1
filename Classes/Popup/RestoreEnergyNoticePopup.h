#pragma once
#include "UIElement/MZConfirmationPopup.h"

// The offer to refill stamina for 5 gems. This first form shows the offer
// and closes; the refill request itself comes with the shop.
class RestoreEnergyNoticePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 20;
    // fromShop false: offered because stamina is too low for a battle.
    // Auto-released; the caller shows it.
    static RestoreEnergyNoticePopup* create(bool fromShop);
    RestoreEnergyNoticePopup() { _bgType = 0; }

    void load() override;

    bool isFromShop() const { return _fromShop; }

private:
    bool _fromShop = false;
};
