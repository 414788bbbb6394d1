#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gildmarch::server {

// rapidjson writes ints without a fraction and doubles always with one
// ("2.0"), which are exactly the kinds the client tells apart.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Small typed reads of request members; an absent member or one of another
// kind reads as nothing.
class Json {
public:
    // Deeper than any request or file the server reads (about five levels)
    // and far below what would strain a stack.
    static constexpr int kMaxDepth = 64;

    // Parses outside text by the game's own rule (engine/base/JsonText.h):
    // without recursion, refusing anything nested deeper than kMaxDepth, so no
    // body can exhaust a worker's stack, and a byte-order mark that is not
    // whole. False when malformed or too deep; `validUtf8` also refuses
    // broken UTF-8.
    static bool parse(rapidjson::Document& out, std::string_view text, bool validUtf8 = false);
    // The deepest nesting of arrays and objects in `text`, counted outside
    // strings; stops counting once past `limit`.
    static int nestingDepth(std::string_view text, int limit);

    static const rapidjson::Value* member(const rapidjson::Value& object, const char* name);
    static std::optional<int32_t> int32(const rapidjson::Value& object, const char* name);
    static std::optional<std::string> text(const rapidjson::Value& object, const char* name);
    static std::optional<bool> boolean(const rapidjson::Value& object, const char* name);
    // An array of 32-bit ints of at most `maxCount` entries; nothing otherwise.
    static std::optional<std::vector<int32_t>> intList(const rapidjson::Value& object, const char* name,
                                                       size_t maxCount);

    static std::string finish(const rapidjson::StringBuffer& buffer) {
        return std::string(buffer.GetString(), buffer.GetSize());
    }
    static void key(JsonWriter& w, std::string_view name) {
        w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    static void string(JsonWriter& w, std::string_view value) {
        w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    static void intMember(JsonWriter& w, const char* name, int64_t value);
    static void textMember(JsonWriter& w, const char* name, std::string_view value) {
        key(w, name);
        string(w, value);
    }
    static void boolMember(JsonWriter& w, const char* name, bool value) {
        key(w, name);
        w.Bool(value);
    }
};

}  // namespace gildmarch::server
