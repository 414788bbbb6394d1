/*
 * Small lookups on parsed list objects that turn a missing member, a wrong type or a non-object
 * into an empty result, so callers need no checks of their own.
 */
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace gildmarch::server::plistread {

// The lists store numbers as text; accept integers too.
inline std::optional<int32_t> number(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return std::nullopt;
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return std::nullopt;
    // atoi() stops at the first character that is no digit, so "12x" gives 12 and plain words give
    // 0.
    if (it->value.IsString()) return static_cast<int32_t>(std::atoi(it->value.GetString()));
    if (it->value.IsInt()) return it->value.GetInt();
    return std::nullopt;
}

inline int32_t numberOr0(const rapidjson::Value& object, const char* name) {
    return number(object, name).value_or(0);
}

// The pointer belongs to the document and ends with it.
inline const rapidjson::Value* child(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The text is not copied; it lives as long as the document or the fallback.
inline const char* textOr(const rapidjson::Value& object, const char* name, const char* fallback) {
    const rapidjson::Value* v = child(object, name);
    return v && v->IsString() ? v->GetString() : fallback;
}

}  // namespace gildmarch::server::plistread
