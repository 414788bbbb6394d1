#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scenefile/TimelineTrack.h"

namespace engine {

// One named timeline of a scene file, as the reader built it.
struct Timeline {
    // A callback or sound keyframe.
    struct Event {
        enum class Kind { Callback, Sound };
        Kind kind = Kind::Callback;
        float time = 0;
        Ref* target = nullptr;  // not owned: the file's owner or root, which outlive its timelines
        SEL_CallFuncN selector = nullptr;
        std::string file;  // sound file
        float volume = 1;
    };

    std::string name;
    float duration = 0;
    bool autoPlay = false;
    std::string next;  // chained timeline, empty for none
    std::vector<TimelineTrack> tracks;
    std::vector<Event> events;  // in time order
};

}  // namespace engine
