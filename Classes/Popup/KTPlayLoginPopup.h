#pragma once
#include "UIElement/MZPopup.h"

// Opens the community's login view as soon as it is built; nothing in the
// game opens it.
class KTPlayLoginPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 63;
    // Auto-released.
    static KTPlayLoginPopup* create();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
};
