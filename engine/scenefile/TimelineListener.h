#pragma once

namespace engine {

// The completion listener of an animation manager: told once when a timeline
// reaches its end (not when it is stopped or replaced).
class TimelineListener {
public:
    virtual ~TimelineListener() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

}  // namespace engine
