/*
 * Maps easing names to curve kinds and evaluates the chosen curve for one keyframe segment.
 * fromName searches a fixed table and builds the easing through the constructor, which replaces
 * unusable parameters, so apply can hand the stored parameter straight to the curve functions.
 */
#include "scenefile/TimelineEasing.h"

#include <cmath>
#include <utility>

#include "actions/EaseCurves.h"

namespace engine {

namespace {
constexpr float DEFAULT_RATE = 2.0f;

struct NamedEasing {
    const char* name;
    TimelineEasing::Kind kind;
};

using K = TimelineEasing::Kind;
// Matching is exact and case-sensitive. A new kind needs a row here to be reachable by name, and a
// case in apply.
constexpr NamedEasing NAMES[] = {
    {"linear", K::Linear}, {"instant", K::Instant}, {"in", K::In}, {"out", K::Out}, {"inOut", K::InOut},
    {"backIn", K::BackIn}, {"backOut", K::BackOut}, {"backInOut", K::BackInOut}, {"bounceIn", K::BounceIn},
    {"bounceOut", K::BounceOut}, {"bounceInOut", K::BounceInOut}, {"elasticIn", K::ElasticIn},
    {"elasticOut", K::ElasticOut}, {"elasticInOut", K::ElasticInOut}, {"sineIn", K::SineIn},
    {"sineOut", K::SineOut}, {"sineInOut", K::SineInOut}, {"expoIn", K::ExpoIn}, {"expoOut", K::ExpoOut},
    {"expoInOut", K::ExpoInOut},
};

bool isElastic(K kind) { return kind == K::ElasticIn || kind == K::ElasticOut || kind == K::ElasticInOut; }
}  // namespace

// A default-built easing skips this check and keeps parameter 0, which does no harm because Linear
// does not read it.
TimelineEasing::TimelineEasing(Kind kind, float parameter) : _kind(kind), _parameter(parameter)
{
    // A rate or period that is not a positive number would give NaN curves.
    if (!(_parameter > 0) || !std::isfinite(_parameter)) {
        // Kinds that take no parameter also get the default rate here; apply ignores it for them.
        _parameter = isElastic(kind) ? ease::ELASTIC_PERIOD : DEFAULT_RATE;
    }
}

// On an unknown name `out` keeps its former value, so the caller can preset a fallback.
bool TimelineEasing::fromName(const std::string& name, float parameter, TimelineEasing& out)
{
    for (const NamedEasing& entry : NAMES) {
        if (name == entry.name) {
            out = TimelineEasing(entry.kind, parameter);
            return true;
        }
    }
    return false;
}

float TimelineEasing::apply(float t) const
{
    // The ends are exact whatever the curve computes, so a segment starts and finishes on its
    // keyframe values without rounding error.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (_kind) {
    case K::Linear: return t;
    // Instant holds the start value for the whole segment: 0.99 still gives 0, and the check above
    // gives 1 at the end.
    case K::Instant: return 0;
    case K::In: return ease::in(t, _parameter);
    case K::Out: return ease::out(t, _parameter);
    case K::InOut: return ease::inOut(t, _parameter);
    case K::BackIn: return ease::backIn(t);
    case K::BackOut: return ease::backOut(t);
    case K::BackInOut: return ease::backInOut(t);
    case K::BounceIn: return ease::bounceIn(t);
    case K::BounceOut: return ease::bounceOut(t);
    case K::BounceInOut: return ease::bounceInOut(t);
    case K::ElasticIn: return ease::elasticIn(t, _parameter);
    case K::ElasticOut: return ease::elasticOut(t, _parameter);
    case K::ElasticInOut: return ease::elasticInOut(t, _parameter);
    case K::SineIn: return ease::sineIn(t);
    case K::SineOut: return ease::sineOut(t);
    case K::SineInOut: return ease::sineInOut(t);
    case K::ExpoIn: return ease::exponentialIn(t);
    case K::ExpoOut: return ease::exponentialOut(t);
    case K::ExpoInOut: return ease::exponentialInOut(t);
    }
    // Reached just for a kind value outside the enum; it then behaves as linear.
    return t;
}

}  // namespace engine
