/*
 * Computes an animated property's value at a given time and writes it to the node. valueAt finds
 * the two keyframes around the time, eases the progress between them and blends; apply then pushes
 * the result through the matching node setter. currentValue reads the node back in the same
 * layout, so a tween can blend from it. Both need a non-null node, and the search needs the
 * keyframes in time order.
 */
#include "scenefile/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"

namespace engine {

namespace {
struct PropertyName {
    const char* name;
    TimelineTrack::Property property;
};
using P = TimelineTrack::Property;
// Used in both directions, by propertyFromName and propertyName; a property without a row cannot
// be named in a file and prints as "?".
constexpr PropertyName NAMES[] = {
    {"position", P::Position}, {"scale", P::Scale}, {"rotation", P::Rotation}, {"opacity", P::Opacity},
    {"color", P::Color}, {"visible", P::Visible}, {"spriteFrame", P::SpriteFrame},
};

float mix(float a, float b, float t) { return a + (b - a) * t; }

// Clamps before rounding, because an easing that overshoots can push a blend out of range: 0 to
// 255 at progress 1.1 gives 280.5, stored as 255 rather than wrapping round.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }
}  // namespace

bool TimelineTrack::propertyFromName(const std::string& name, Property& out)
{
    for (const PropertyName& entry : NAMES) {
        if (name == entry.name) {
            out = entry.property;
            return true;
        }
    }
    return false;
}

const char* TimelineTrack::propertyName(Property property)
{
    for (const PropertyName& entry : NAMES) {
        if (entry.property == property) return entry.name;
    }
    return "?";
}

float TimelineTrack::endTime() const { return _keyframes.empty() ? 0 : _keyframes.back().time; }

TimelineTrack::Value TimelineTrack::blend(const Value& from, const Value& to, float t) const
{
    // Discrete values have no midpoint, so the old one stays until the eased progress reaches 1.
    if (isDiscrete()) return t >= 1 ? to : from;
    Value value;
    value.x = mix(from.x, to.x, t);
    value.y = mix(from.y, to.y, t);
    value.z = mix(from.z, to.z, t);
    return value;
}

TimelineTrack::Value TimelineTrack::valueAt(float time) const
{
    if (_keyframes.empty()) return currentValue();
    // These two exits also guarantee that the search below finds a keyframe on both sides of the
    // time.
    if (time <= _keyframes.front().time) return _keyframes.front().value;
    if (time >= _keyframes.back().time) return _keyframes.back().value;
    // Finds the first keyframe strictly later than the time. With keyframes at 0, 1 and 1 and 3,
    // time 1 picks the second one at 1 as `from`, so equal times make a clean jump.
    auto next = std::upper_bound(_keyframes.begin(), _keyframes.end(), time,
                                 [](float t, const Keyframe& keyframe) { return t < keyframe.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    float span = to.time - from.time;
    // Keyframes at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25, which the earlier keyframe's easing
    // then shapes.
    float progress = span > 0 ? (time - from.time) / span : 1;
    return blend(from.value, to.value, from.easing.apply(progress));
}

void TimelineTrack::applyFrame(const std::string& frame) const
{
    // An empty frame is the "keep what it shows" value a tween starts from.
    if (frame.empty()) return;
    auto* sprite = dynamic_cast<Sprite*>(_node);
    if (!sprite) {
        log("Timeline: %s is not a sprite; cannot show frame '%s'", _node->description().c_str(), frame.c_str());
        return;
    }
    // A missing frame is logged by the sprite and leaves what it shows.
    sprite->setDisplayFrameWithName(frame);
}

TimelineTrack::Value TimelineTrack::currentValue() const
{
    Value value;
    switch (_property) {
    case P::Position: value.x = _node->getPositionX(); value.y = _node->getPositionY(); break;
    case P::Scale: value.x = _node->getScaleX(); value.y = _node->getScaleY(); break;
    case P::Rotation: value.x = _node->getRotation(); break;
    case P::Opacity: value.x = _node->getOpacity(); break;
    case P::Color:
        value.x = _node->getColor().r;
        value.y = _node->getColor().g;
        value.z = _node->getColor().b;
        break;
    case P::Visible: value.x = _node->isVisible() ? 1 : 0; break;
    // The frame name stays empty, which applyFrame takes as "leave the picture alone".
    case P::SpriteFrame: break;
    }
    return value;
}

void TimelineTrack::apply(const Value& value) const
{
    switch (_property) {
    case P::Position: _node->setPosition(Vec2(value.x, value.y)); break;
    case P::Scale:
        _node->setScaleX(value.x);
        _node->setScaleY(value.y);
        break;
    case P::Rotation: _node->setRotation(value.x); break;
    case P::Opacity: _node->setOpacity(toByte(value.x)); break;
    case P::Color: _node->setColor(Color3B(toByte(value.x), toByte(value.y), toByte(value.z))); break;
    case P::Visible: _node->setVisible(value.x != 0); break;
    case P::SpriteFrame: applyFrame(value.frame); break;
    }
}

}  // namespace engine
