#pragma once
#include "Tools/Popup/RQPopupAnimation.h"

// Grows the popup from a fifth of its size on show and shrinks it away on hide.
class RQPopupAnimationPop : public RQPopupAnimation {
public:
    static RQPopupAnimationPop* create();
    void animateShow(RQPopup* popup) override;
    void animateHide(RQPopup* popup) override;
};
