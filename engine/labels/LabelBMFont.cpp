/*
 * Lays out a string in a bitmap font and draws it as rectangles of the font's atlas. Setting the
 * text or the width runs relayout, which works in atlas pixels and stores a Placement per glyph
 * and a width per line, then sets the content size in points. draw turns those results into quads
 * and adds the alignment shift itself, so a new alignment needs no new layout. The placements
 * point at glyphs owned by the configuration, which _config holds.
 */
#include "labels/LabelBMFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "labels/Utf8.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"
#include "textures/TextureCache.h"

namespace engine {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    // Width 0 turns wrapping off; explicit newlines still break lines.
    return create(text, fntFile, 0, TextHAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment)
{
    auto* label = new LabelBMFont();
    if (label->initWithString(text, fntFile, width, alignment)) return static_cast<LabelBMFont*>(label->autorelease());
    delete label;
    return nullptr;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment)
{
    BMFontConfiguration* config = BMFontConfiguration::configurationForFile(fntFile);
    // A missing configuration also leaves the atlas null, so the one check below covers both
    // failures.
    Texture2D* atlas = config ? TextureCache::getInstance()->addImage(config->getAtlasFile()) : nullptr;
    if (!atlas) {
        log("LabelBMFont: cannot load %s", fntFile.c_str());
        return false;
    }
    if (!initWithTexture(atlas, 29)) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _config = config;
    _fntFile = fntFile;
    _width = width;
    _alignment = alignment;
    _text = text;
    // Needs _config, _width and _text in place.
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelBMFont::setWidth(float width)
{
    _width = width;
    relayout();
}

void LabelBMFont::relayout()
{
    const float scale = Texture2D::getContentScaleFactor();
    const std::u32string text = utf8ToUtf32(_text);
    // The width limit is in points and the layout in atlas pixels: 100 points at scale factor 2
    // allow 200 pixels.
    const float limit = _width * scale;
    _placements.clear();
    _lineWidths.clear();
    float pen = 0, longest = 0, lineRight = 0;
    // Non-empty text starts on line one and each break adds another, so "a\n" counts two lines,
    // the second empty.
    size_t lines = text.empty() ? 0 : 1;
    size_t lineStart = 0;                        // first character of the current line
    size_t lastSpace = std::u32string::npos;     // last space on the current line
    float rightBeforeSpace = 0;                  // the line's right edge before that space
    char32_t previous = 0;
    // Closes the current line with its right edge and starts the next at character start. Clearing
    // previous prevents kerning across the break.
    auto newLine = [&](size_t start, float right) {
        longest = std::max(longest, right);
        _lineWidths.push_back(right);
        ++lines;
        lineStart = start;
        lastSpace = std::u32string::npos;
        pen = lineRight = 0;
        previous = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            newLine(i + 1, lineRight);
            continue;
        }
        const BMFontConfiguration::Glyph* glyph = _config->glyph(c);
        if (!glyph) {
            log("LabelBMFont: no glyph for U+%04X in %s", unsigned(c), _fntFile.c_str());
            // The pen and previous stay as they were, so the characters on either side are kerned
            // as neighbours.
            continue;
        }
        const float kern = previous ? _config->kerning(previous, c) : 0;
        // A glyph may be drawn past its advance: at pen 10 without kerning, advance 8, offset 1
        // and width 9 give max(18, 20) = 20.
        const float right = std::max(pen + kern + glyph->xAdvance, pen + kern + glyph->xOffset + glyph->rect.size.width);
        // Requiring i > lineStart leaves at least one character on each wrapped line; without it,
        // a limit narrower than a glyph would repeat the same character forever. Spaces may run
        // past the limit and never start a wrap themselves.
        if (limit > 0 && i > lineStart && right > limit && c != U' ') {
            if (lastSpace != std::u32string::npos && !isCJK(c)) {
                // Word wrap: the word moves down whole and the space ends the line above.
                const size_t space = lastSpace;
                while (!_placements.empty() && _placements.back().index > space) _placements.pop_back();
                // With 10-pixel characters and a limit of 45, "ab cd" overflows at 'd' (50): the
                // placed 'c' is removed, the first line closes with width 20, and "cd" is laid out
                // again below.
                newLine(space + 1, rightBeforeSpace);
                // The loop's increment then resumes at the character after the space.
                i = space;
            } else {
                // Without a space on the line, or before a CJK character, the break falls directly
                // before c.
                newLine(i, lineRight);
                // Undoes the loop's increment so that c is handled again on the new line; i is
                // above lineStart here, so it cannot wrap below zero.
                --i;
            }
            continue;
        }
        if (c == U' ') {
            lastSpace = i;
            // Read before the space widens the line, so a wrap here leaves that space out of the
            // line's width.
            rightBeforeSpace = lineRight;
        }
        _placements.push_back({i, lines - 1, pen + kern + glyph->xOffset, glyph});
        pen += kern + glyph->xAdvance;
        lineRight = std::max(lineRight, right);
        previous = c;
    }
    // The last line ends without a newLine call, so its width is counted and stored here.
    longest = std::max(longest, lineRight);
    if (lines > 0) _lineWidths.push_back(lineRight);
    _lineCount = lines;
    setContentSize(Size(std::ceil(longest) / scale, _config->getLineHeight() * float(lines) / scale));
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    Texture2D* atlas = getTexture();
    if (!atlas || _placements.empty() || getDisplayedOpacity() == 0) return;
    const float scale = Texture2D::getContentScaleFactor();
    const float height = getContentSize().height;
    // Back in atlas pixels, the unit of the line widths and placements.
    const float widest = getContentSize().width * scale;
    for (const Placement& placed : _placements) {
        const Rect& rect = placed.glyph->rect;
        // Glyphs without an area, as a space may be, have already moved the pen during layout and
        // need no quad.
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;
        const float lineWidth = placed.line < _lineWidths.size() ? _lineWidths[placed.line] : widest;
        float shift = 0;
        // In a label 100 wide, a line of 60 shifts by 20 when centred and by 40 when
        // right-aligned.
        if (_alignment == TextHAlignment::Center) shift = (widest - lineWidth) / 2;
        else if (_alignment == TextHAlignment::Right) shift = widest - lineWidth;
        const float top = height - (float(placed.line) * _config->getLineHeight() + placed.glyph->yOffset) / scale;
        const Rect area((placed.x + shift) / scale, top - rect.size.height / scale, rect.size.width / scale,
                        rect.size.height / scale);
        const TextureRegion region = TextureRegion::inPixels(*atlas, rect);
        Vertex quad[4];
        makeQuad(quad, nodeToWorld, area, &region, Rect(0, 0, 1, 1), getDisplayedColor(), getDisplayedOpacity());
        renderer->drawQuad(atlas, BlendFunc::normal(), quad);
    }
}

std::string LabelBMFont::description() const
{
    return "<LabelBMFont | Tag = " + std::to_string(getTag()) + ", Label = '" + _text + "'>";
}

}  // namespace engine
