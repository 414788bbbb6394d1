/*
 * Keeps the directions and durations of a slide, which are read when a show or hide starts, so a
 * change reaches the next motion and not the one under way.
 */
#pragma once
#include "base/Geometry.h"
#include "Tools/Popup/RQPopupAnimation.h"

namespace engine {
class ActionInterval;
}

// Slides the popup in from one side and out to another, a window width or
// height away from its resting place in the parent.
class RQPopupAnimationMove : public RQPopupAnimation {
public:
    static RQPopupAnimationMove* create(PopupAnimationDirection enter, PopupAnimationDirection leave);
    bool init(PopupAnimationDirection enter, PopupAnimationDirection leave);
    // Without arguments the popup comes in from the top and leaves by it.
    bool init() override { return init(PopupAnimationDirection_Top, PopupAnimationDirection_Top); }

    // Both motions overwrite the popup's position and take (0, 0) in its parent as the resting
    // place.
    void animateShow(RQPopup* popup) override;
    void animateHide(RQPopup* popup) override;

    virtual PopupAnimationDirection getEnterDirection() const { return _enterDirection; }
    virtual void setEnterDirection(PopupAnimationDirection direction) { _enterDirection = direction; }
    virtual PopupAnimationDirection getLeaveDirection() const { return _leaveDirection; }
    virtual void setLeaveDirection(PopupAnimationDirection direction) { _leaveDirection = direction; }
    virtual float getEnterDuration() const { return _enterDuration; }
    virtual void setEnterDuration(float seconds) { _enterDuration = seconds; }
    virtual float getLeaveDuration() const { return _leaveDuration; }
    virtual void setLeaveDuration(float seconds) { _leaveDuration = seconds; }

    // Takes a plain int, so values outside the enum are possible and give (0, 0).
    engine::Vec2 getCoordinate(int direction) const;

protected:
    // Starts slowly, speeds up and slows again towards the target.
    static engine::ActionInterval* easedMove(float seconds, const engine::Vec2& target);

private:
    PopupAnimationDirection _enterDirection = PopupAnimationDirection_Top;
    PopupAnimationDirection _leaveDirection = PopupAnimationDirection_Top;
    // In seconds, for the whole slide whatever the window size.
    float _enterDuration = 0.2f;
    float _leaveDuration = 0.2f;
};
