#pragma once
#include "UIElement/MZPanel.h"

// The shop, a page of the hub. This first form is the stone page without
// its offers.
class ShopPanel : public MZPanel {
public:
    static constexpr int IDENTITY = 15;
    // Auto-released; the hub shows it.
    static ShopPanel* create();
    ShopPanel() { _bgType = 7; }
};
