#pragma once
#include "Popup/DrawCardPopup.h"

// The draw for magic gems: 20 for one, 200 for ten.
class DrawCardGemPopup : public DrawCardPopup {
public:
    static constexpr int IDENTITY = 16;
    // Auto-released; the shop shows it.
    static DrawCardGemPopup* create();

    void load() override;
    // The tutorial's first draw: only the one-draw button works, and it pulses.
    void setDrawEnable();
};
