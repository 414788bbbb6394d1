#include "scenefile/TimelineClockAction.h"

#include "actions/ActionManager.h"
#include "scene/Director.h"
#include "scenefile/AnimationManager.h"

namespace engine {

namespace {
// Frame times are float sums; a keyframe this close to the clock counts as reached.
constexpr float TIME_EPSILON = 1e-4f;

// Each clock carries its own tag from a range game code does not use, so the
// action manager can say whether this very clock still runs.
int nextClockTag()
{
    static unsigned int counter = 0;
    return -0x40000000 - static_cast<int>(counter++ % 0x3fffffff);
}
}  // namespace

TimelineClockAction* TimelineClockAction::create(AnimationManager* manager, const Timeline& timeline, float tween)
{
    return createAutoreleased<TimelineClockAction>(manager, timeline, tween);
}

bool TimelineClockAction::init(AnimationManager* manager, const Timeline& timeline, float tween)
{
    _manager = manager;
    _events = timeline.events;
    _tween = tween > 0 ? tween : 0;
    setTag(nextClockTag());
    return initWithDuration(_tween + timeline.duration);
}

bool TimelineClockAction::stillRunning() const
{
    Node* root = getOriginalTarget();
    return !_abandoned && root && Director::getInstance()->getActionManager()->getActionByTag(getTag(), root) == this;
}

TimelineClockAction* TimelineClockAction::clone() const
{
    Timeline timeline;
    timeline.events = _events;
    timeline.duration = _duration - _tween;
    return create(_manager, timeline, _tween);
}

void TimelineClockAction::update(float t)
{
    float time = t * _duration;
    // Keep ourselves and the manager alive: a callback may start another
    // timeline, which drops this clock.
    RefPtr<Action> self(this);
    RefPtr<AnimationManager> manager = _manager;
    while (stillRunning() && _nextEvent < _events.size() &&
           (t >= 1 || _events[_nextEvent].time + _tween <= time + TIME_EPSILON)) {
        manager->onTimelineEvent(_events[_nextEvent++]);
    }
    if (t >= 1 && !_finished && stillRunning()) {
        _finished = true;
        manager->onTimelineClockFinished(this);
    }
}

void TimelineClockAction::stop()
{
    if (_manager) _manager->onTimelineActionStopped(this);
    ActionInterval::stop();
}

}  // namespace engine
