#pragma once
#include "UIElement/MZPopup.h"

// One world-map level before the player commits to it (the level key set
// last names it). This first form is the framed popup with its close button.
class LevelDetailPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 21;
    // Auto-released; the caller shows it.
    static LevelDetailPopup* create();
    LevelDetailPopup();
    // The body slides in from the right and out to the left.
    void load() override;
};
