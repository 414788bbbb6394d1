#pragma once
#include "Tools/Popup/RQPopupAnimationMove.h"

// The slide the game's popups use: in from a window width or height beside
// the window centre, out to the leave side, 0.2 s each way.
class GamePopupAnimationMove : public RQPopupAnimationMove {
public:
    static GamePopupAnimationMove* create(PopupAnimationDirection enter, PopupAnimationDirection leave);
    void animateShow(RQPopup* popup) override;
    void animateHide(RQPopup* popup) override;

    engine::Vec2 getCoordinate(int direction) const;
    engine::ActionInterval* getShowAnimation() const;
    engine::ActionInterval* getHideAnimation() const;
};
