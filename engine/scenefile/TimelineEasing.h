#pragma once
#include <string>

namespace engine {

// The shape of one keyframe segment: maps segment progress 0..1 to eased progress.
class TimelineEasing {
public:
    enum class Kind {
        Linear, Instant, In, Out, InOut, BackIn, BackOut, BackInOut, BounceIn, BounceOut, BounceInOut,
        ElasticIn, ElasticOut, ElasticInOut, SineIn, SineOut, SineInOut, ExpoIn, ExpoOut, ExpoInOut
    };

    TimelineEasing() = default;
    TimelineEasing(Kind kind, float parameter);

    // The easing of a keyframe's "easing" name; false for an unknown name.
    // `parameter` is the rate (in/out kinds) or period (elastic kinds); NaN takes the default.
    static bool fromName(const std::string& name, float parameter, TimelineEasing& out);

    float apply(float t) const;
    Kind kind() const { return _kind; }

private:
    Kind _kind = Kind::Linear;
    float _parameter = 0;
};

}  // namespace engine
