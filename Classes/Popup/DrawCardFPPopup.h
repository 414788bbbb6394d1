#pragma once
#include "Popup/DrawCardPopup.h"

// The draw for friend points: 500 for one, 5000 for ten.
class DrawCardFPPopup : public DrawCardPopup {
public:
    static constexpr int IDENTITY = 18;
    // Auto-released; the shop shows it.
    static DrawCardFPPopup* create();

    void load() override;
};
