#pragma once
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to spend magic gems on a larger backpack. This first form is
// the popup the card room and the shop show; the question, the request and
// its answer come with the backpack extension.
class ExtendInventoryNoticePopup : public MZConfirmationPopup, public ShopRequestEventHandler {
public:
    static constexpr int IDENTITY = 19;
    // Auto-released; the caller shows it.
    static ExtendInventoryNoticePopup* create();
    ExtendInventoryNoticePopup() { _bgType = 0; }
};
