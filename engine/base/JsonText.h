#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace engine {

// The one way to read JSON text that comes from outside (server answers,
// requests, settings, downloaded scene files), shared by the game and the
// server: the parse never recurses, nothing nested deeper than the given
// depth is read (later walks over the document may recurse), and a
// byte-order mark is taken only whole.
class JsonText {
public:
    // Deeper than any answer, request or settings file (about five levels)
    // and far below what would strain a stack.
    static constexpr int MAX_DEPTH = 64;

    // False, with the document null, when the text is malformed (a NUL byte
    // anywhere included), nested deeper than `maxDepth`, starts with a byte-order mark that is not
    // whole, or (with `validUtf8`) is not valid UTF-8. One whole UTF-8
    // byte-order mark in front is skipped.
    static bool parse(rapidjson::Document& out, std::string_view text, int maxDepth = MAX_DEPTH,
                      bool validUtf8 = false);
    // The same over a buffer that the document's strings then point into
    // (no copy of each string); the buffer must outlive the document.
    static bool parseInPlace(rapidjson::Document& out, std::string& buffer, int maxDepth = MAX_DEPTH);

    // The deepest nesting of arrays and objects, counted outside strings;
    // stops counting once past `limit`.
    static int nestingDepth(std::string_view text, int limit);
    // Where the JSON text begins: past one whole UTF-8 byte-order mark, or 0.
    // npos when the text opens with a part of a mark (or a second one),
    // which no JSON text can start with.
    static size_t bodyStart(std::string_view text);
};

}  // namespace engine
