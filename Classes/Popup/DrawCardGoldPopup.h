#pragma once
#include "Popup/DrawCardPopup.h"

// The draw for gold (500 for one, 5000 for ten, checked on a tap). No screen
// opens it: it shows no prices and no title.
class DrawCardGoldPopup : public DrawCardPopup {
public:
    static constexpr int IDENTITY = 17;
    // Auto-released.
    static DrawCardGoldPopup* create();
};
