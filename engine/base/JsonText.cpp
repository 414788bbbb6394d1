#include "base/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

// Never recursive. Numbers keep rapidjson's default precision (a few units in
// the last place): its exact mode in Debian's rapidjson reaches undefined
// behaviour on inputs such as 0e-23.
constexpr unsigned kReadFlags = rapidjson::kParseIterativeFlag;

// Refuses what no parse of any depth may read; answers where the body begins.
// A NUL byte is never part of JSON text, but rapidjson takes it for the end
// of the text and would accept whatever came before it.
size_t checkedStart(rapidjson::Document& out, std::string_view text, int maxDepth)
{
    const size_t start = JsonText::bodyStart(text);
    if (start == std::string_view::npos || text.find('\0') != std::string_view::npos ||
        JsonText::nestingDepth(text.substr(start), maxDepth) > maxDepth) {
        out.SetNull();
        return std::string_view::npos;
    }
    return start;
}

bool finish(rapidjson::Document& out)
{
    if (!out.HasParseError()) return true;
    out.SetNull();
    return false;
}

}  // namespace

size_t JsonText::bodyStart(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    const size_t start = text.substr(0, mark.size()) == mark ? mark.size() : 0;
    // rapidjson's own reader skips any prefix of a mark, so a lone EF or EF BB
    // would vanish unseen; 0xEF starts no JSON value.
    if (start < text.size() && static_cast<unsigned char>(text[start]) == 0xEF) return std::string_view::npos;
    return start;
}

int JsonText::nestingDepth(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool JsonText::parse(rapidjson::Document& out, std::string_view text, int maxDepth, bool validUtf8)
{
    const size_t start = checkedStart(out, text, maxDepth);
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    constexpr unsigned kFlags = kReadFlags;
    if (validUtf8)
        out.Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    else
        out.Parse<kFlags>(text.data(), text.size());
    return finish(out);
}

bool JsonText::parseInPlace(rapidjson::Document& out, std::string& buffer, int maxDepth)
{
    const size_t start = checkedStart(out, buffer, maxDepth);
    if (start == std::string_view::npos) return false;
    out.ParseInsitu<kReadFlags>(buffer.data() + start);
    return finish(out);
}

}  // namespace engine
