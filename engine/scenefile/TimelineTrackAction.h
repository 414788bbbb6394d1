#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"
#include "scenefile/TimelineTrack.h"

namespace engine {

class AnimationManager;

// Plays one track of a timeline on its node: after `tween` seconds of
// blending from the node's current value to the track's start, the keyframes
// in order. Lasts until the track's last keyframe.
class TimelineTrackAction : public ActionInterval {
public:
    static TimelineTrackAction* create(AnimationManager* manager, const TimelineTrack& track, float tween);
    bool init(AnimationManager* manager, const TimelineTrack& track, float tween);

    TimelineTrackAction* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<AnimationManager> _manager;  // told when this track stops
    TimelineTrack _track{nullptr, TimelineTrack::Property::Position};
    float _tween = 0;
    TimelineTrack::Value _tweenStart;
};

}  // namespace engine
