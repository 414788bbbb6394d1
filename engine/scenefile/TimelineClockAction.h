#pragma once
#include <vector>

#include "actions/Action.h"
#include "base/RefPtr.h"
#include "scenefile/Timeline.h"

namespace engine {

class AnimationManager;

// A timeline's own clock, run on the file's root: fires the callback and
// sound keyframes as the time reaches them and reports the end to the manager.
class TimelineClockAction : public ActionInterval {
public:
    static TimelineClockAction* create(AnimationManager* manager, const Timeline& timeline, float tween);
    bool init(AnimationManager* manager, const Timeline& timeline, float tween);

    TimelineClockAction* clone() const override;
    void update(float t) override;
    void stop() override;
    // The manager has moved on (another timeline started): fire nothing more.
    void abandon() { _abandoned = true; }

private:
    // False once the node's actions were stopped during this step (a callback
    // may clean the root up): nothing more fires then.
    bool stillRunning() const;

    RefPtr<AnimationManager> _manager;
    std::vector<Timeline::Event> _events;
    float _tween = 0;
    size_t _nextEvent = 0;
    bool _finished = false;
    bool _abandoned = false;
};

}  // namespace engine
