#pragma once
#include "UIElement/MZPopup.h"

// A full-screen page built like a popup: no close button, and it never
// touches the hub's button bar.
class MZPanel : public MZPopup {
public:
    static MZPanel* create();

    MZMenuItem* initCloseItem() override { return nullptr; }
    void show(RQPopupDelegate* delegate) override { RQPopup::show(delegate); }
    void hideFinished() override { RQPopup::hideFinished(); }
};
