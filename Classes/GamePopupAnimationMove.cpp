/*
 * Slides a popup between the window centre and a point one whole window away. Showing and hiding
 * each place the popup at the start of the move before handing an eased move to the base class, so
 * its earlier position has no effect on the path.
 */
#include "GamePopupAnimationMove.h"

#include "actions/Action.h"
#include "scene/Director.h"
#include "Tools/Popup/RQPopup.h"

using namespace engine;

GamePopupAnimationMove* GamePopupAnimationMove::create(PopupAnimationDirection enter, PopupAnimationDirection leave)
{
    return createAutoreleased<GamePopupAnimationMove>(enter, leave);
}

namespace {
Vec2 windowCentre()
{
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}
}  // namespace

Vec2 GamePopupAnimationMove::getCoordinate(int direction) const
{
    const Size win = Director::getInstance()->getWinSize();
    Vec2 point = windowCentre();
    // In a 480 by 320 window the centre is (240, 160), so Left gives (-240, 160) and Top (240,
    // 480). Another value gives the centre, which means no movement.
    switch (direction) {
    case PopupAnimationDirection_Top: point.y += win.height; break;
    case PopupAnimationDirection_Right: point.x += win.width; break;
    case PopupAnimationDirection_Bottom: point.y -= win.height; break;
    case PopupAnimationDirection_Left: point.x -= win.width; break;
    default: break;
    }
    return point;
}

ActionInterval* GamePopupAnimationMove::getShowAnimation() const { return easedMove(getEnterDuration(), windowCentre()); }

ActionInterval* GamePopupAnimationMove::getHideAnimation() const
{
    return easedMove(getLeaveDuration(), getCoordinate(getLeaveDirection()));
}

void GamePopupAnimationMove::animateShow(RQPopup* popup)
{
    if (!popup) return;
    popup->setPosition(getCoordinate(getEnterDirection()));
    show(popup, getShowAnimation());
}

void GamePopupAnimationMove::animateHide(RQPopup* popup)
{
    if (!popup) return;
    popup->setPosition(windowCentre());
    hide(popup, getHideAnimation());
}
