#pragma once
#include "UIElement/MZPopup.h"

// The popup shown when the hero dies, offering a paid revive for a few
// seconds. This first form is what the battle layer shows and reads back
// when it closes; the countdown, the revive and the confirm-lose layout
// come with the battle popups.
class GameLosePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 34;
    static GameLosePopup* create();

    // The confirm-lose button closed it.
    bool loseConfirmed = false;
};
