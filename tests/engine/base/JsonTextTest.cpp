// The one reader of outside JSON, on both sides: its depth limit, its
// byte-order-mark rule and what it refuses outright.
#include <gtest/gtest.h>

#include "base/JsonText.h"

using engine::JsonText;

namespace {

// Wraps the number 1 in the given count of arrays: nested(2) is [[1]]. The text is well formed at
// any depth, so a refusal can only come from the limit.
std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

TEST(JsonText, ReadsWhatIsWellFormedAndRefusesTheRestWithANullDocument)
{
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"an object", R"({"a":[1,2,{"b":"c"}]})", true},
        {"the depth limit itself", nested(JsonText::MAX_DEPTH), true},
        {"one level past it", nested(JsonText::MAX_DEPTH + 1), false},
        {"brackets inside strings are text", "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]", true},
        {"a whole byte-order mark in front", "\xEF\xBB\xBF{}", true},
        {"the first two bytes of a mark", "\xEF\xBB{}", false},
        {"the first byte of a mark", "\xEF{}", false},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
        {"a mark that is not in front", " \xEF\xBB\xBF{}", false},
        {"a NUL after the value", std::string("{}\0junk", 7), false},
        {"a NUL inside a string", std::string("[\"a\0b\"]", 7), false},
        {"nothing", "", false},
        {"a value and more", "{} {}", false},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        EXPECT_EQ(JsonText::parse(document, c.text), c.read) << c.what;
        if (!c.read) EXPECT_TRUE(document.IsNull()) << c.what;
        // parseInPlace may rewrite the text it is given, so it works on a copy. The document is
        // the one used just before, which shows that it can be filled again.
        std::string buffer = c.text;
        EXPECT_EQ(JsonText::parseInPlace(document, buffer), c.read) << c.what << " (in place)";
    }
}

TEST(JsonText, DeepTextIsRefusedInsteadOfOverflowingTheStack)
{
    rapidjson::Document document;
    // These texts are never closed and would be refused at any depth. What counts is that the call
    // returns at all instead of using up the stack.
    EXPECT_FALSE(JsonText::parse(document, std::string(300000, '[')));
    EXPECT_FALSE(JsonText::parse(document, std::string(100000, '{') + "\"a\":1"));
    EXPECT_TRUE(JsonText::parse(document, nested(200), 400)) << "a reader may allow more";
}

TEST(JsonText, BrokenUtf8IsRefusedOnlyWhenAsked)
{
    rapidjson::Document document;
    // The byte E3 starts a three-byte UTF-8 sequence, but the closing quote follows it at once.
    // The default lets it pass; the fourth argument turns the check on.
    const std::string text = "{\"name\":\"level3\xE3\"}";
    EXPECT_TRUE(JsonText::parse(document, text));
    EXPECT_FALSE(JsonText::parse(document, text, JsonText::MAX_DEPTH, true));
    // E5 8B 87 is one complete sequence, so the check does not refuse all text beyond ASCII.
    EXPECT_TRUE(JsonText::parse(document, "{\"name\":\"\xE5\x8B\x87\"}", JsonText::MAX_DEPTH, true));
}
