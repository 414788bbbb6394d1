/*
 * Turns parsed rapidjson values into the engine's plain types, so callers deal with shapes and
 * ranges and not with the parser. Numbers pass through two gatekeepers, one for floats and one for
 * 0..255 channels, and the pair, size, rect, scale and colour conversions are built on them.
 * Compound conversions check every part before writing the result, so a half-valid array changes
 * nothing. A view holds only a pointer into the parsed document, and a null pointer stands for "no
 * such value", which every query tolerates.
 */
#include "scenefile/SceneValue.h"

#include <cmath>
#include <rapidjson/document.h>

#include "base/Number.h"
#include "base/String.h"

namespace engine {

namespace {
// The header stores the pointer as void to keep rapidjson out of it, so the pointer given to the
// constructor must really be a rapidjson::Value.
const rapidjson::Value* json(const void* value) { return static_cast<const rapidjson::Value*>(value); }

bool finite(const rapidjson::Value& value, float& out)
{
    if (!value.IsNumber()) return false;
    double number = value.GetDouble();
    // The bound is tested on the double, before narrowing: 1e39 is finite as a double but does not
    // fit a float.
    if (!std::isfinite(number) || std::fabs(number) > 1e30) return false;
    out = static_cast<float>(number);
    return true;
}

bool byte(const rapidjson::Value& value, uint8_t& out)
{
    if (!value.IsNumber()) return false;
    double number = value.GetDouble();
    // Written as a negated range so that NaN fails too. The check comes before rounding: 254.6
    // becomes 255, but 255.4 and -0.2 are refused.
    if (!(number >= 0 && number <= 255)) return false;
    out = static_cast<uint8_t>(std::lround(number));
    return true;
}
}  // namespace

bool SceneValue::isObject() const { return _json && json(_json)->IsObject(); }
bool SceneValue::isArray() const { return _json && json(_json)->IsArray(); }

bool SceneValue::isString() const { return _json && json(_json)->IsString(); }

void SceneValue::forEachMember(
    const std::function<void(const std::string& name, const SceneValue& value)>& visit) const
{
    if (!isObject()) return;
    for (auto it = json(_json)->MemberBegin(); it != json(_json)->MemberEnd(); ++it) {
        // The explicit length keeps a name that contains a NUL character whole.
        visit(std::string(it->name.GetString(), it->name.GetStringLength()), SceneValue(&it->value));
    }
}

size_t SceneValue::size() const { return isArray() ? json(_json)->Size() : 0; }

SceneValue SceneValue::at(size_t index) const
{
    // size() is 0 for anything but an array, so rapidjson's operator[] is reached only with a
    // valid index.
    return index < size() ? SceneValue(&(*json(_json))[static_cast<rapidjson::SizeType>(index)]) : SceneValue(nullptr);
}

SceneValue SceneValue::member(const char* name) const
{
    if (!isObject()) return SceneValue(nullptr);
    auto it = json(_json)->FindMember(name);
    // A member that is present but holds JSON null gives a non-null view, so isNull() is false for
    // it, yet every conversion refuses it.
    return SceneValue(it == json(_json)->MemberEnd() ? nullptr : &it->value);
}

bool SceneValue::toFloat(float& out) const { return _json && finite(*json(_json), out); }

bool SceneValue::toInt(int& out) const
{
    // rapidjson tells integers by how they are written: 3 passes, while 3.0 and 3000000000 (beyond
    // 32 bits) are refused.
    if (!_json || !json(_json)->IsInt()) return false;
    out = json(_json)->GetInt();
    return true;
}

bool SceneValue::toBool(bool& out) const
{
    if (!_json || !json(_json)->IsBool()) return false;
    out = json(_json)->GetBool();
    return true;
}

bool SceneValue::toString(std::string& out) const
{
    if (!_json || !json(_json)->IsString()) return false;
    out.assign(json(_json)->GetString(), json(_json)->GetStringLength());
    return true;
}

bool SceneValue::toFloatPair(float& first, float& second) const
{
    if (!isArray() || json(_json)->Size() != 2) return false;
    // Read into locals first, because toVec2 passes the caller's own fields; [5, "a"] must not
    // leave x changed.
    float a = 0, b = 0;
    if (!finite((*json(_json))[0], a) || !finite((*json(_json))[1], b)) return false;
    first = a;
    second = b;
    return true;
}

bool SceneValue::toVec2(Vec2& out) const { return toFloatPair(out.x, out.y); }

bool SceneValue::toSize(Size& out) const
{
    float width = 0, height = 0;
    // Zero sides are accepted, negative ones are not.
    if (!toFloatPair(width, height) || width < 0 || height < 0) return false;
    out = Size(width, height);
    return true;
}

bool SceneValue::toRect(Rect& out) const
{
    if (!isArray() || json(_json)->Size() != 4) return false;
    float numbers[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!finite((*json(_json))[i], numbers[i])) return false;
    }
    if (numbers[2] < 0 || numbers[3] < 0) return false;
    out = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool SceneValue::toScale(float& scaleX, float& scaleY) const
{
    float both = 0;
    // 2 gives (2, 2); [2, 0.5] falls through to the pair.
    if (toFloat(both)) {
        scaleX = scaleY = both;
        return true;
    }
    return toFloatPair(scaleX, scaleY);
}

bool SceneValue::toColor(Color3B& out) const
{
    if (!isArray() || json(_json)->Size() != 3) return false;
    Color3B color;
    const rapidjson::Value& array = *json(_json);
    if (!byte(array[0], color.r) || !byte(array[1], color.g) || !byte(array[2], color.b)) return false;
    out = color;
    return true;
}

bool SceneValue::toOpacity(uint8_t& out) const { return _json && byte(*json(_json), out); }

Ref* SceneValue::toObject() const
{
    if (!_json) return nullptr;
    const rapidjson::Value& value = *json(_json);
    if (value.IsBool()) return Bool::create(value.GetBool());
    // Integers are tried before floats, since finite() accepts them as well: 3 becomes an Integer,
    // 3.5 and 3000000000 become Floats.
    if (value.IsInt()) return Integer::create(value.GetInt());
    float number = 0;
    if (finite(value, number)) return Float::create(number);
    if (value.IsString()) return String::create(std::string(value.GetString(), value.GetStringLength()));
    return nullptr;
}

std::string SceneValue::describe() const
{
    // "nothing" means the value is absent, "null" that the file spells out a null.
    if (!_json) return "nothing";
    const rapidjson::Value& value = *json(_json);
    if (value.IsNull()) return "null";
    if (value.IsBool()) return "boolean";
    if (value.IsNumber()) return "number";
    if (value.IsString()) return "text";
    if (value.IsArray()) return "array of " + std::to_string(value.Size());
    return "object";
}

}  // namespace engine
