/*
 * Breaks UTF-8 text into measured lines for a label. The text is decoded to code points and split
 * at line feeds, and each paragraph goes through wrapParagraph, which appends its lines to one
 * shared list. Widths come from a Measurer that picks a face per character, and the size is then
 * worked out from the stored lines and line height.
 */
#include "labels/TextLayout.h"

#include <cmath>

#include "labels/FontFace.h"
#include "labels/Utf8.h"

namespace engine {

namespace {
struct Measurer {
    FontFace* primary;
    FontFace* fallback;
    float size;

    // The fallback is used only when it has the glyph; a character missing from both faces takes
    // the primary's advance.
    float width(char32_t c) const
    {
        if (c == U'\n') return 0;
        if (fallback && !primary->hasGlyph(c) && fallback->hasGlyph(c)) return fallback->advance(c, size);
        return primary->advance(c, size);
    }
};

// Splits one paragraph (no line feeds) into lines no wider than maxWidth.
void wrapParagraph(const std::u32string& paragraph, const Measurer& measure, float maxWidth,
                   std::vector<TextLayout::Line>& out)
{
    TextLayout::Line line;
    size_t lastSpace = std::u32string::npos;  // index in line.text of a break chance
    for (char32_t c : paragraph) {
        const float w = measure.width(c);
        // A space never starts a new line: it hangs past the limit, so the next character finds it
        // as the break point. The empty-line check keeps a character wider than the limit from
        // breaking forever onto empty lines.
        if (maxWidth > 0 && !line.text.empty() && line.width + w > maxWidth && c != U' ') {
            TextLayout::Line rest;
            // With 10-point characters and a limit of 40, "ab cd" overflows at d: the line becomes
            // "ab", the space is dropped, and "c" moves down to be joined by d. A CJK character
            // breaks right before itself instead.
            if (lastSpace != std::u32string::npos && !isCJK(c)) {
                rest.text = line.text.substr(lastSpace + 1);
                line.text.erase(lastSpace);
            }
            line.width = 0;
            for (char32_t k : line.text) line.width += measure.width(k);
            out.push_back(line);
            line = rest;
            line.width = 0;
            for (char32_t k : line.text) line.width += measure.width(k);
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') lastSpace = line.text.size();
        else if (isCJK(c)) lastSpace = std::u32string::npos;
        line.text.push_back(c);
        line.width += w;
    }
    out.push_back(line);
}
}  // namespace

TextLayout TextLayout::layout(const std::string& utf8, FontFace* primary, FontFace* fallback, float size,
                              float maxWidth)
{
    TextLayout result;
    if (!primary) return result;
    result._lineHeight = primary->lineHeight(size);
    const Measurer measure{primary, fallback, size};
    const std::u32string text = utf8ToUtf32(utf8);
    size_t start = 0;
    while (true) {
        const size_t feed = text.find(U'\n', start);
        // An empty paragraph still yields one line, so blank lines and a trailing feed keep their
        // height.
        wrapParagraph(text.substr(start, feed == std::u32string::npos ? std::u32string::npos : feed - start),
                      measure, maxWidth, result._lines);
        if (feed == std::u32string::npos) break;
        start = feed + 1;
    }
    return result;
}

float TextLayout::widestLine() const
{
    float widest = 0;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    return widest;
}

Size TextLayout::size() const
{
    if (_lines.size() == 1 && _lines[0].text.empty()) return Size(0, std::ceil(_lineHeight));
    return Size(std::ceil(widestLine()), std::ceil(_lineHeight * float(_lines.size())));
}

}  // namespace engine
