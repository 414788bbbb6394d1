/*
 * Runs a motion on a popup and reports its end. A subclass builds the action in animateShow or
 * animateHide and passes it to show or hide, which add a callback behind it; that callback leads
 * to the popup's showFinished or hideFinished.
 */
#include "Tools/Popup/RQPopupAnimation.h"

#include "actions/CallFunc.h"
#include "actions/Sequence.h"
#include "base/Assert.h"
#include "Tools/Popup/RQPopup.h"

using namespace engine;

RQPopupAnimation::~RQPopupAnimation() { _popup = nullptr; }

void RQPopupAnimation::animateShow(RQPopup*)
{
    engine::assertFailed("Classes/Tools/Popup/RQPopupAnimation", "animateShow", __LINE__);
}

void RQPopupAnimation::animateHide(RQPopup*)
{
    engine::assertFailed("Classes/Tools/Popup/RQPopupAnimation", "animateHide", __LINE__);
}

void RQPopupAnimation::show(RQPopup* popup, FiniteTimeAction* action)
{
    _popup = popup;
    // Without an action the end is reported at once; without a popup there is nobody to tell.
    if (!action || !popup) {
        showPopupAnimationEnd();
        return;
    }
    popup->runAction(Sequence::create(action, CallFunc::create(this, sel_callfunc(RQPopupAnimation::showPopupAnimationEnd))));
}

void RQPopupAnimation::hide(RQPopup* popup, FiniteTimeAction* action)
{
    _popup = popup;
    if (!action || !popup) {
        hidePopupAnimationEnd();
        return;
    }
    popup->runAction(Sequence::create(action, CallFunc::create(this, sel_callfunc(RQPopupAnimation::hidePopupAnimationEnd))));
}

void RQPopupAnimation::showPopupAnimationEnd()
{
    RQPopup* popup = _popup;
    // Cleared first, because showFinished may lead straight into a hide that stores the popup here
    // again.
    _popup = nullptr;
    if (popup) popup->showFinished();
}

void RQPopupAnimation::hidePopupAnimationEnd()
{
    RQPopup* popup = _popup;
    _popup = nullptr;
    if (popup) popup->hideFinished();
}
