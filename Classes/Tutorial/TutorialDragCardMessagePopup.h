#pragma once
#include "Tutorial/TutorialMessagePopup.h"

// The message of a drag step: the panel high up, no OK button, and the card
// hand (the bottom 100 points) left undimmed; touches reach the battle below,
// and the step machine closes it once the card has been dragged.
class TutorialDragCardMessagePopup : public TutorialMessagePopup {
public:
    static constexpr float kPanelY = 150;

    static TutorialDragCardMessagePopup* create(TutorialState step);

    virtual bool initTutorialDragCardMessagePopup();
    engine::LayerGradient* getDimLayerGradient() override;
};
