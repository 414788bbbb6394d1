#pragma once
#include "UIElement/MZNoticePopup.h"

// The portal notice after the last level of the first map.
class AllDonePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 36;
    // Auto-released; the world map shows it.
    static AllDonePopup* create();
    void load() override;
};
