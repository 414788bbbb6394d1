/*
 * Reads typed members out of parsed JSON and writes integer members within the range the client
 * accepts. The typed readers go through member(), so a value that is not an object, an absent name
 * and a value of another kind all come back as nothing, and callers need not test for an object
 * first. Parsing and depth counting are handed to the engine's shared reader.
 */
#include "Json.h"

#include "base/JsonText.h"

#include <algorithm>
#include <limits>

namespace gildmarch::server {

bool Json::parse(rapidjson::Document& out, std::string_view text, bool validUtf8) {
    return engine::JsonText::parse(out, text, kMaxDepth, validUtf8);
}

int Json::nestingDepth(std::string_view text, int limit) {
    return engine::JsonText::nestingDepth(text, limit);
}

const rapidjson::Value* Json::member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::optional<int32_t> Json::int32(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    // IsInt holds only for whole numbers that fit 32 bits, so 3000000000 and 2.0 both read as
    // nothing.
    if (!v || !v->IsInt()) return std::nullopt;
    return v->GetInt();
}

std::optional<std::string> Json::text(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    if (!v || !v->IsString()) return std::nullopt;
    // The length is passed along so that text holding a zero character is not cut there.
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<bool> Json::boolean(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    if (!v || !v->IsBool()) return std::nullopt;
    return v->GetBool();
}

std::optional<std::vector<int32_t>> Json::intList(const rapidjson::Value& object, const char* name, size_t maxCount) {
    const rapidjson::Value* v = member(object, name);
    // The size is checked before anything is copied. An empty array gives an empty list, which
    // callers must tell apart from nothing.
    if (!v || !v->IsArray() || v->Size() > maxCount) return std::nullopt;
    std::vector<int32_t> out;
    for (const auto& e : v->GetArray()) {
        // One wrong entry refuses the whole list; a partial list is never returned.
        if (!e.IsInt()) return std::nullopt;
        out.push_back(e.GetInt());
    }
    return out;
}

void Json::intMember(JsonWriter& w, const char* name, int64_t value) {
    // The client reads these as 32-bit ints; never send a value it would refuse.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
    key(w, name);
    w.Int(static_cast<int>(value));
}

}  // namespace gildmarch::server
