#include "labels/LabelTTF.h"

#include <cmath>

#include "labels/FontCatalog.h"

namespace engine {

LabelTTF* LabelTTF::create()
{
    return createAutoreleased<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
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

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }

void LabelTTF::relayout()
{
    FontCatalog* catalog = FontCatalog::getInstance();
    _layout = TextLayout::layout(_text, catalog->faceForName(_fontName), catalog->fallbackFace(), _fontSize,
                                 _dimensions.width);
    Size size = _layout.size();
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    if (_text.empty()) size = _dimensions;
    setTextureRect(Rect(Vec2(), size), false, size);
}

Vec2 LabelTTF::lineOrigin(size_t index) const
{
    const auto& lines = _layout.lines();
    if (index >= lines.size()) return Vec2();
    const Size box = getContentSize();
    const float textHeight = _layout.lineHeight() * float(lines.size());
    float top = box.height;
    if (_vAlignment == TextVAlignment::Center) top = (box.height + textHeight) / 2;
    else if (_vAlignment == TextVAlignment::Bottom) top = textHeight;
    float x = 0;
    if (_hAlignment == TextHAlignment::Center) x = (box.width - lines[index].width) / 2;
    else if (_hAlignment == TextHAlignment::Right) x = box.width - lines[index].width;
    return Vec2(x, top - _layout.lineHeight() * float(index + 1));
}

std::string LabelTTF::description() const
{
    return "<LabelTTF | FontName = " + _fontName + ", FontSize = " + std::to_string(int(_fontSize)) + ">";
}

}  // namespace engine
