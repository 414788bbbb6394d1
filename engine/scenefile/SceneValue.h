#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/Geometry.h"

namespace engine {

class Ref;

// A read-only view of one value of a scene file, handed to loaders so they
// never see the JSON library. Every to...() answers false, leaving `out`
// alone, when the value has another shape or is out of range.
class SceneValue {
public:
    // `json` is the parser's value; it must outlive this view.
    explicit SceneValue(const void* json) : _json(json) {}

    bool isNull() const { return _json == nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    // A member of an object, or a null view.
    SceneValue member(const char* name) const;
    // Each member of an object in file order.
    void forEachMember(const std::function<void(const std::string& name, const SceneValue& value)>& visit) const;
    // Length of an array (0 for anything else) and its elements.
    size_t size() const;
    SceneValue at(size_t index) const;

    bool toFloat(float& out) const;
    bool toInt(int& out) const;
    bool toBool(bool& out) const;
    bool toString(std::string& out) const;
    bool toVec2(Vec2& out) const;
    bool toSize(Size& out) const;
    // [x, y, width, height].
    bool toRect(Rect& out) const;
    // A number (both axes) or [x, y].
    bool toScale(float& scaleX, float& scaleY) const;
    // [r, g, b], each 0..255.
    bool toColor(Color3B& out) const;
    // 0..255.
    bool toOpacity(uint8_t& out) const;
    // A number, boolean or text as an auto-released Float, Integer, Bool or String; null otherwise.
    Ref* toObject() const;

    // A short description of the value's shape for error lines ("text", "array of 3").
    std::string describe() const;

private:
    bool toFloatPair(float& first, float& second) const;
    const void* _json;  // not owned
};

}  // namespace engine
