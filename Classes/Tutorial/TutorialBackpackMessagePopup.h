#pragma once
#include "Tutorial/TutorialMessagePopup.h"

// The message of a card-room step: the panel low down, no OK button, and only
// the lower half dimmed, darkest at the bottom; touches reach the card room
// below, and the step machine closes it once the player has acted.
class TutorialBackpackMessagePopup : public TutorialMessagePopup {
public:
    static constexpr float kPanelY = -150;

    static TutorialBackpackMessagePopup* create(TutorialState step);

    virtual bool initTutorialBackpackMessagePopup();
    engine::LayerGradient* getDimLayerGradient() override;
};
