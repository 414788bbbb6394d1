/*
 * Checks text measuring and wrapping with catalog fonts, UTF-8 decoding, and the parsing of
 * bitmap-font description files. Text tests pass a face from the font catalog and its fallback
 * face to TextLayout, then compare sizes or lines with known advance widths. Bitmap-font tests
 * either write a small file and load it by path, or parse a string directly. Bad input must give
 * null, a skipped entry or a replacement character, with LogCapture confirming the messages where
 * one is expected.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/Log.h"
#include "labels/BMFontConfiguration.h"
#include "labels/FontCatalog.h"
#include "labels/FontFace.h"
#include "labels/TextLayout.h"
#include "labels/Utf8.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
// A maxWidth of 0 means no wrapping. The fallback face is passed every time, so characters that
// the named font lacks can still be measured.
Size measure(const std::string& text, const std::string& font, float size, float maxWidth = 0)
{
    FontCatalog* catalog = FontCatalog::getInstance();
    return TextLayout::layout(text, catalog->faceForName(font), catalog->fallbackFace(), size, maxWidth).size();
}
}  // namespace

// Liberation Sans keeps Arial's advance widths (in 2048ths of an em):
// H 1479, e 1139, l 455, o 1139, space 569.
TEST(FontTest, ArialNamesAFontWithArialsAdvances)
{
    FontFace* arial = FontCatalog::getInstance()->faceForName("Arial");
    ASSERT_NE(arial, nullptr);
    EXPECT_NE(arial->path().find("LiberationSans-Regular"), std::string::npos);
    // At a size equal to the font's 2048 units per em, an advance comes back in plain font units.
    EXPECT_FLOAT_EQ(arial->advance(U'H', 2048), 1479);
    EXPECT_FLOAT_EQ(arial->advance(U'l', 2048), 455);
    // "Hello" at 20 points: 4667/2048 × 20 = 45.57 → 46 wide.
    EXPECT_EQ(measure("Hello", "Arial", 20).width, 46);
}

TEST(FontTest, MarkerFeltAndChineseComeFromTheirOwnFonts)
{
    EXPECT_NE(FontCatalog::getInstance()->fileForName("Marker Felt").find("ComicNeue"), std::string::npos);
    FontFace* cjk = FontCatalog::getInstance()->fallbackFace();
    ASSERT_NE(cjk, nullptr);
    EXPECT_TRUE(cjk->hasGlyph(U'請'));
    // Chinese characters in an Arial label are full-width glyphs of the CJK font.
    EXPECT_EQ(measure("請輸入", "Arial", 20).width, std::ceil(3 * cjk->advance(U'請', 20)));
    // Guards against narrow placeholder glyphs: three full-width characters at 20 points come to
    // about 60.
    EXPECT_GT(measure("請輸入", "Arial", 20).width, 50);
}

TEST(FontTest, UnknownFontNamesFallBackToArialWithALogLine)
{
    LogCapture logs;
    // The whole size is compared, so the fallback must match Arial in height as well as in width.
    EXPECT_EQ(measure("Hello", "No Such Font", 20), measure("Hello", "Arial", 20));
    EXPECT_TRUE(logs.contains("FontCatalog: no font named No Such Font, using Arial"));
}

TEST(FontTest, LinesBreakAtFeedsAtSpacesAndBetweenChineseCharacters)
{
    FontCatalog* catalog = FontCatalog::getInstance();
    FontFace* arial = catalog->faceForName("Arial");
    // Returns the laid-out lines as UTF-8, so that the table can compare them with plain strings.
    auto lines = [&](const std::string& text, float maxWidth) {
        std::vector<std::string> out;
        const TextLayout layout = TextLayout::layout(text, arial, catalog->fallbackFace(), 20, maxWidth);
        for (const auto& line : layout.lines()) {
            out.push_back(utf32ToUtf8(line.text));
        }
        return out;
    };
    // At 20 points "Hello" is 46 wide, so two of them exceed 60 and wrap, and the space at the
    // break is dropped. In "Hellohello", "Hell" takes 3528/2048 x 20, about 34.5, and the next "o"
    // would bring it to about 45.6, past 40, so the word is split there.
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        std::vector<std::string> expected;
    } cases[] = {
        {"line feed", "ab\ncd", 0, {"ab", "cd"}},
        {"no limit", "Hello Hello", 0, {"Hello Hello"}},
        {"word wrap", "Hello Hello", 60, {"Hello", "Hello"}},
        {"chinese wraps per character", "請輸入名字", 45, {"請輸", "入名", "字"}},
        {"long word broken", "Hellohello", 40, {"Hell", "ohel", "lo"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text, c.maxWidth), c.expected) << c.name;
    EXPECT_EQ(measure("ab\ncd", "Arial", 20).height, std::ceil(2 * arial->lineHeight(20)));
}

TEST(FontTest, MalformedUtf8NeverStopsMeasuring)
{
    // Each bad byte becomes one U+FFFD, so the cut-off sequence at the end gives two. The literal
    // is split after \xff because the following b would otherwise be read as another hex digit.
    EXPECT_EQ(utf8ToUtf32("a\xff" "b\xe4\xb8"), (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(utf8ToUtf32("\xe4\xb8\xad"), std::u32string(U"中"));
    EXPECT_GT(measure("a\xff", "Arial", 12).width, 0);
}

// The file also has a quoted face name with a space, uneven spacing, and a char line with just an
// id and x, none of which may stop the parser. Codes 49, 50 and 20013 are '1', '2' and '中'.
TEST(BMFontTest, GlyphsKerningAndLineHeightFromTextFnt)
{
    const std::string folder = visualtest::scratchFolder("bmfont-parse");
    visualtest::writeText(folder + "/digits.fnt",
                          "info face=\"Digits Bold\" size=32 bold=1\n"
                          "common lineHeight=36 base=29 scaleW=128 scaleH=128 pages=1\n"
                          "page id=0 file=\"digits.png\"\n"
                          "chars count=3\n"
                          "char id=49   x=2 y=3 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\n"
                          "char id=20013 x=20 y=0 width=30 height=30 xoffset=0 yoffset=2 xadvance=32 page=0\n"
                          "char id=50 x=40\n"
                          "kernings count=1\n"
                          "kerning first=49 second=50 amount=-2\n");
    BMFontConfiguration* config = BMFontConfiguration::configurationForFile(folder + "/digits.fnt");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getLineHeight(), 36);
    EXPECT_EQ(config->getBase(), 29);
    // The page name is resolved against the folder of the .fnt file.
    EXPECT_EQ(config->getAtlasFile(), folder + "/digits.png");
    ASSERT_NE(config->glyph(U'1'), nullptr);
    EXPECT_EQ(config->glyph(U'1')->rect, Rect(2, 3, 10, 20));
    EXPECT_EQ(config->glyph(U'1')->xAdvance, 12);
    EXPECT_EQ(config->glyph(U'中')->xAdvance, 32);
    EXPECT_EQ(config->kerning(U'1', U'2'), -2);
    // Kerning depends on order: the pair is stored for '1' then '2', and the reverse gives 0.
    EXPECT_EQ(config->kerning(U'2', U'1'), 0);
    // Loading the same path again must return the same object, not a second parse.
    EXPECT_EQ(BMFontConfiguration::configurationForFile(folder + "/digits.fnt"), config);
}

TEST(BMFontTest, MalformedOrMissingFntFilesAnswerNullWithALogLine)
{
    const std::string folder = visualtest::scratchFolder("bmfont-bad");
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"binary junk", "\x01\x02\x03 = = \"\"\" char id=="},
        {"no page", "common lineHeight=20 base=10\nchar id=65 xadvance=5\n"},
        {"no common", "page id=0 file=\"a.png\"\n"},
        {"page escaping its folder", "common lineHeight=20\npage id=0 file=\"../../secret.png\"\n"},
        {"unterminated quote", "common lineHeight=20\npage id=0 file=\"a.png\nchar id=\"65"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets its own path, because configurations are shared by path and a reused one
        // could answer for an earlier case.
        const std::string path = folder + "/bad" + std::to_string(n++) + ".fnt";
        visualtest::writeText(path, c.text);
        LogCapture logs;
        BMFontConfiguration* config = BMFontConfiguration::configurationForFile(path);
        if (std::string(c.name) == "unterminated quote") {
            // A quoted value runs to the end of its line; the rest still parses.
            EXPECT_NE(config, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(config, nullptr) << c.name;
        EXPECT_TRUE(logs.contains("BMFont: cannot load " + path)) << c.name;
    }
    LogCapture logs;
    EXPECT_EQ(BMFontConfiguration::configurationForFile(folder + "/absent.fnt"), nullptr);
    EXPECT_TRUE(logs.contains("BMFont: cannot load " + folder + "/absent.fnt"));
}

TEST(BMFontTest, CharacterCodesThatAreNoWholeNumberInRangeAreSkippedWithALogLine)
{
    // The one valid character is 'A', code 65, so any glyph beyond the first must have come from a
    // bad code.
    const char* const header = "common lineHeight=10 base=8\npage id=0 file=\"page.png\"\nchar id=65 xadvance=5\n";
    for (const char* code : {"nan", "inf", "-inf", "1e10", "65.5", "-1", "1114112", "0x41", "", "99999999999999999999"}) {
        // Each bad code appears once as a character and once on either side of a kerning pair,
        // which is why one character message and two kerning messages are expected.
        std::string text = std::string(header) + "char id=" + code + " xadvance=7\n" + "kerning first=" + code +
                           " second=65 amount=-1\nkerning first=65 second=" + code + " amount=-1\n";
        auto* config = createAutoreleased<BMFontConfiguration>();
        LogCapture logs;
        ASSERT_TRUE(config->initWithText(text, "codes.fnt")) << code;
        EXPECT_EQ(config->glyphCount(), 1u) << code;
        // Rounding 65.5 down or reading 0x41 as hexadecimal would give 65 and store a kerning of
        // -1 for this pair.
        EXPECT_EQ(config->kerning(U'A', U'A'), 0) << code;
        EXPECT_EQ(logs.count("BMFont: codes.fnt: a char without a character code 0..0x10FFFF; skipped"), 1) << code;
        EXPECT_EQ(logs.count("BMFont: codes.fnt: a kerning pair without two character codes 0..0x10FFFF; skipped"), 2)
            << code;
    }
    auto* huge = createAutoreleased<BMFontConfiguration>();
    // Unlike a bad code, a bad measurement keeps the character: a width too large for a float is
    // cut to the largest float, and an advance that is not a number becomes 0.
    ASSERT_TRUE(huge->initWithText(std::string(header) + "char id=66 width=1e300 xadvance=nan\n", "huge.fnt"));
    EXPECT_EQ(huge->glyph(U'B')->rect.size.width, std::numeric_limits<float>::max());
    EXPECT_EQ(huge->glyph(U'B')->xAdvance, 0);
}
