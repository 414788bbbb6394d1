#pragma once
#include "UIElement/MZConfirmationPopup.h"

// The not-enough-gems notice: both of its buttons close it.
class InsufficientGemNoticePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 16;
    // Auto-released; the caller shows it.
    static InsufficientGemNoticePopup* create();
    InsufficientGemNoticePopup() { _bgType = 0; }

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
};
