/*
 * Lays out text in TrueType faces and draws it from glyph atlases. Changing the text, font, size
 * or box runs relayout, which gets the primary and fallback faces from FontCatalog and stores the
 * TextLayout and the content size. draw looks the faces up again, positions each line with
 * lineOrigin and walks its characters with a pen. Positions stay in points at _fontSize; the
 * content scale factor decides the pixel size of the glyph bitmaps, whose measurements are divided
 * by it again.
 */
#include "labels/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "labels/FontCatalog.h"
#include "labels/FontFace.h"
#include "labels/GlyphAtlas.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"

namespace engine {

LabelTTF* LabelTTF::create()
{
    return createAutoreleased<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    // The empty box makes relayout take the content size from the text.
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new LabelTTF();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        return static_cast<LabelTTF*>(label->autorelease());
    }
    delete label;
    return nullptr;
}

bool LabelTTF::init()
{
    return initWithString("", "Arial", 12, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Sprite::init()) return false;
    _text = text;
    _fontName = fontName;
    // A size of zero or less becomes 12 here, whereas setFontSize ignores such a value and keeps
    // the current one.
    _fontSize = fontSize > 0 ? fontSize : 12;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    relayout();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    _fontName = fontName;
    relayout();
}

void LabelTTF::setFontSize(float fontSize)
{
    if (fontSize <= 0) return;
    _fontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    _dimensions = dimensions;
    relayout();
}

// Neither alignment needs a relayout, because lineOrigin reads both when the label is drawn.
void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }

void LabelTTF::relayout()
{
    FontCatalog* catalog = FontCatalog::getInstance();
    _layout = TextLayout::layout(_text, catalog->faceForName(_fontName), catalog->fallbackFace(), _fontSize,
                                 _dimensions.width);
    Size size = _layout.size();
    // Each positive side of the box replaces the measured one: a box of 200 × 0 around text of 150
    // × 48 gives 200 × 48.
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    // Empty text takes the box as it is, which is a zero size when no box was set.
    if (_text.empty()) size = _dimensions;
    setTextureRect(Rect(Vec2(), size), false, size);
}

// Returns the bottom-left corner of a line in the node's coordinates, with y growing upwards; an
// index past the last line gives the zero vector.
Vec2 LabelTTF::lineOrigin(size_t index) const
{
    const auto& lines = _layout.lines();
    if (index >= lines.size()) return Vec2();
    const Size box = getContentSize();
    const float textHeight = _layout.lineHeight() * float(lines.size());
    float top = box.height;
    // Top of the whole text block. In a box 100 high, text 40 high starts at 100 for top, 70 for
    // centre and 40 for bottom alignment.
    if (_vAlignment == TextVAlignment::Center) top = (box.height + textHeight) / 2;
    else if (_vAlignment == TextVAlignment::Bottom) top = textHeight;
    float x = 0;
    if (_hAlignment == TextHAlignment::Center) x = (box.width - lines[index].width) / 2;
    else if (_hAlignment == TextHAlignment::Right) x = box.width - lines[index].width;
    return Vec2(x, top - _layout.lineHeight() * float(index + 1));
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    const auto& lines = _layout.lines();
    if (lines.empty() || getDisplayedOpacity() == 0) return;
    FontCatalog* catalog = FontCatalog::getInstance();
    FontFace* primary = catalog->faceForName(_fontName);
    FontFace* fallback = catalog->fallbackFace();
    if (!primary) return;
    // Glyphs are rendered at the pixel size the content scale gives, so HD text is sharp.
    const float scale = Texture2D::getContentScaleFactor();
    // Rounded to whole pixels and kept at 1 or more, since renderGlyph refuses a size of 0.
    const int pixelSize = std::max(1, int(std::lround(_fontSize * scale)));
    GlyphAtlas* primaryAtlas = GlyphAtlas::forFace(primary, pixelSize);
    GlyphAtlas* fallbackAtlas = fallback ? GlyphAtlas::forFace(fallback, pixelSize) : nullptr;
    const float lineHeight = _layout.lineHeight();
    const float ascender = primary->ascender(_fontSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Vec2 origin = lineOrigin(i);
        // origin.y + lineHeight is the line's top. The primary face's ascender serves fallback
        // glyphs too, so mixed text shares one baseline.
        const float baseline = origin.y + lineHeight - ascender;
        float pen = origin.x;
        for (char32_t c : lines[i].text) {
            // The fallback is used when it has a character the primary lacks. If neither has it,
            // the primary draws its missing-glyph shape. A null fallback makes own true, so
            // fallbackAtlas is not dereferenced then.
            const bool own = primary->hasGlyph(c) || !fallback || !fallback->hasGlyph(c);
            FontFace* face = own ? primary : fallback;
            const GlyphAtlas::Glyph* glyph = (own ? primaryAtlas : fallbackAtlas)->glyph(c);
            // A blank glyph such as a space has no page and draws nothing, but the pen below still
            // moves.
            if (glyph && glyph->page) {
                // The bearing gives the glyph's top, so its height is subtracted to reach the
                // bottom edge: top 18 and height 20 at scale factor 2 put it 1 point below the
                // baseline.
                const Rect area(pen + glyph->left / scale, baseline + (glyph->top - glyph->rect.size.height) / scale,
                                glyph->rect.size.width / scale, glyph->rect.size.height / scale);
                const TextureRegion region = TextureRegion::inPixels(*glyph->page, glyph->rect);
                Vertex quad[4];
                makeQuad(quad, nodeToWorld, area, &region, Rect(0, 0, 1, 1), getDisplayedColor(), getDisplayedOpacity());
                renderer->drawQuad(glyph->page, getBlendFunc(), quad);
            }
            // Uses the face that supplied the glyph, with its unrounded advance in points, so
            // spacing does not depend on the rounded pixel size.
            pen += face->advance(c, _fontSize);
        }
    }
}

std::string LabelTTF::description() const
{
    // The size is cut to a whole number, so 12.8 is shown as 12.
    return "<LabelTTF | FontName = " + _fontName + ", FontSize = " + std::to_string(int(_fontSize)) + ">";
}

}  // namespace engine
