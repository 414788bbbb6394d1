#pragma once
#include <string>
#include <vector>

#include "scenefile/TimelineEasing.h"

namespace engine {

class Node;

// One animated property of one node: keyframes in time order.
class TimelineTrack {
public:
    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, SpriteFrame };

    // x, y, z carry the numbers (position x y; scale x y; rotation, opacity and
    // visibility in x; colour r g b); `frame` the sprite frame name.
    struct Value {
        float x = 0, y = 0, z = 0;
        std::string frame;
    };
    struct Keyframe {
        float time = 0;
        Value value;
        TimelineEasing easing;  // shapes the segment up to the next keyframe
    };

    TimelineTrack(Node* node, Property property) : _node(node), _property(property) {}

    // The property of a track's "property" name; false for an unknown one.
    static bool propertyFromName(const std::string& name, Property& out);
    static const char* propertyName(Property property);

    // Keyframes must come in time order (the reader checks it).
    void addKeyframe(const Keyframe& keyframe) { _keyframes.push_back(keyframe); }
    const std::vector<Keyframe>& keyframes() const { return _keyframes; }
    Node* node() const { return _node; }
    Property property() const { return _property; }
    // Time of the last keyframe (0 without keyframes).
    float endTime() const;

    // The value at a time: the first keyframe's value before it, the last one's after it.
    Value valueAt(float time) const;
    // What the node shows now, so a tween can start from it.
    Value currentValue() const;
    void apply(const Value& value) const;
    // Straight blend for tweens (discrete properties switch at the end).
    Value blend(const Value& from, const Value& to, float t) const;

private:
    void applyFrame(const std::string& frame) const;
    bool isDiscrete() const { return _property == Property::Visible || _property == Property::SpriteFrame; }

    Node* _node;  // not owned: a node of the tree the track's file built
    Property _property;
    std::vector<Keyframe> _keyframes;
};

}  // namespace engine
