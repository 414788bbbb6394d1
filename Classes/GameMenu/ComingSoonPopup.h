#pragma once
#include "UIElement/MZNoticePopup.h"

// The notice that every opened story level has been cleared.
class ComingSoonPopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 37;
    // Auto-released; the world map shows it.
    static ComingSoonPopup* create();
    void load() override;
};
