/*
 * Slides a popup between the origin and a point one window away. The direction picks that point,
 * the eased move covers the distance, and the base class runs it and reports the end.
 */
#include "Tools/Popup/RQPopupAnimationMove.h"

#include "actions/Action.h"
#include "actions/EaseInOut.h"
#include "actions/MoveTo.h"
#include "scene/Director.h"
#include "Tools/Popup/RQPopup.h"

using namespace engine;

RQPopupAnimationMove* RQPopupAnimationMove::create(PopupAnimationDirection enter, PopupAnimationDirection leave)
{
    return createAutoreleased<RQPopupAnimationMove>(enter, leave);
}

bool RQPopupAnimationMove::init(PopupAnimationDirection enter, PopupAnimationDirection leave)
{
    Node::init();
    _enterDirection = enter;
    _leaveDirection = leave;
    return true;
}

Vec2 RQPopupAnimationMove::getCoordinate(int direction) const
{
    const Size win = Director::getInstance()->getWinSize();
    // In a 320 by 480 window, Top gives (0, 480) and Left gives (-320, 0). An unknown direction
    // gives the origin, so nothing moves although the duration still passes.
    switch (direction) {
    case PopupAnimationDirection_Top: return Vec2(0, win.height);
    case PopupAnimationDirection_Right: return Vec2(win.width, 0);
    case PopupAnimationDirection_Bottom: return Vec2(0, -win.height);
    case PopupAnimationDirection_Left: return Vec2(-win.width, 0);
    default: return Vec2(0, 0);
    }
}

ActionInterval* RQPopupAnimationMove::easedMove(float seconds, const Vec2& target)
{
    return EaseInOut::create(MoveTo::create(seconds, target), 2.0f);
}

void RQPopupAnimationMove::animateShow(RQPopup* popup)
{
    if (!popup) return;
    popup->setPosition(getCoordinate(_enterDirection));
    show(popup, easedMove(_enterDuration, Vec2(0, 0)));
}

void RQPopupAnimationMove::animateHide(RQPopup* popup)
{
    if (!popup) return;
    // A hide can cut an entry short; starting from rest keeps the slide out at its full length.
    popup->setPosition(Vec2(0, 0));
    hide(popup, easedMove(_leaveDuration, getCoordinate(_leaveDirection)));
}
