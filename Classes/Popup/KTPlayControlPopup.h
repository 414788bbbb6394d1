#pragma once
#include "UIElement/MZPopup.h"

// The community menu. create() answers the one shown now; once it has
// finished hiding it is forgotten and the next create() builds a fresh one.
// This first form is the framed popup with its close button.
class KTPlayControlPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 64;
    // Auto-released when new; the caller shows it.
    static KTPlayControlPopup* create();
    KTPlayControlPopup() { _bgType = 0; }
    ~KTPlayControlPopup() override;

    void hideFinished() override;
};
