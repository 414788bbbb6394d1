#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to leave a draw while covered cards remain: "確定" leaves,
// "取消" stays; the draw panel reads getConfirmed() once it has hidden.
class ConfirmQuitDrawPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 60;
    // Auto-released; the caller shows it.
    static ConfirmQuitDrawPopup* create();
    ConfirmQuitDrawPopup() { _bgType = 1; }

    void load() override;
};
