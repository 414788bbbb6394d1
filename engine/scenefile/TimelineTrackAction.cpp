/*
 * Drives one track from an interval action's progress: startWithTarget records the node's value,
 * then update turns progress into seconds and applies either the lead-in blend or the track's own
 * value.
 */
#include "scenefile/TimelineTrackAction.h"

#include "scenefile/AnimationManager.h"

namespace engine {

TimelineTrackAction* TimelineTrackAction::create(AnimationManager* manager, const TimelineTrack& track, float tween)
{
    return createAutoreleased<TimelineTrackAction>(manager, track, tween);
}

bool TimelineTrackAction::init(AnimationManager* manager, const TimelineTrack& track, float tween)
{
    _manager = manager;
    _track = track;
    _tween = tween > 0 ? tween : 0;
    return initWithDuration(_tween + track.endTime());
}

TimelineTrackAction* TimelineTrackAction::clone() const { return create(_manager, _track, _tween); }

void TimelineTrackAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so the blend begins from what the node shows at that
    // moment.
    _tweenStart = _track.currentValue();
}

void TimelineTrackAction::update(float t)
{
    float time = t * _duration;
    // With a tween of 0.5 and a track of 1.5, t = 0.1 is 0.2 seconds and blends at 0.4. A zero
    // tween skips this branch and its division.
    if (time < _tween) {
        _track.apply(_track.blend(_tweenStart, _track.valueAt(0), time / _tween));
        return;
    }
    _track.apply(_track.valueAt(time - _tween));
}

void TimelineTrackAction::stop()
{
    if (_manager) _manager->onTimelineActionStopped(this);
    ActionInterval::stop();
}

}  // namespace engine
