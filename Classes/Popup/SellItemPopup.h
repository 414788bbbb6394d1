#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to sell the cards marked for sale for their total: a coin,
// the sale title and the body with the total. Its OK sells through the card
// room that shows it (its delegate) and closes without the confirmed flag.
class SellItemPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 23;
    // Auto-released; the caller shows it.
    static SellItemPopup* create();
    SellItemPopup();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
};
