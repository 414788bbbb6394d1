#pragma once
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to evolve the chosen card for the gold cost; OK is off while
// the gold falls short or the card is below its maximum level (then a red
// warning names the level needed). The card room reads getConfirmed() once
// it has hidden.
class ConfirmEvolutionPopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 48;
    // Auto-released; the caller shows it.
    static ConfirmEvolutionPopup* create(int cost = 0, int maxLevel = 0, int level = 0);
    ConfirmEvolutionPopup();

    void load() override;

private:
    int _cost = 0;
    int _maxLevel = 0;
    int _level = 0;
};
