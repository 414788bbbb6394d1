#pragma once
#include "scene/Node.h"

namespace engine {
class FiniteTimeAction;
}

class RQPopup;

enum PopupAnimationDirection {
    PopupAnimationDirection_Top = 0,
    PopupAnimationDirection_Right = 1,
    PopupAnimationDirection_Bottom = 2,
    PopupAnimationDirection_Left = 3,
};

// A popup's show and hide animation. Subclasses build the motion; this base
// runs it on the popup and tells the popup when it has ended.
class RQPopupAnimation : public engine::Node {
public:
    ~RQPopupAnimation() override;
    virtual void animateShow(RQPopup* popup);
    virtual void animateHide(RQPopup* popup);
    virtual void showPopupAnimationEnd();
    virtual void hidePopupAnimationEnd();

    void show(RQPopup* popup, engine::FiniteTimeAction* action);
    void hide(RQPopup* popup, engine::FiniteTimeAction* action);
    RQPopup* getPopup() const { return _popup; }

private:
    RQPopup* _popup = nullptr;  // not owned: the popup owns this animation
};
