#pragma once
#include "UIElement/MZNoticePopup.h"

// The notice that a battle costs more stamina than the player can ever hold;
// its single button closes it.
class BeyoundUserSTAPopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 15;
    // The flag is not used. Auto-released; the caller shows it.
    static BeyoundUserSTAPopup* create(bool unused);
    BeyoundUserSTAPopup() { _bgType = 0; }

    void load() override;
};
