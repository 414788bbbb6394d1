#include "labels/LabelAtlas.h"

#include "base/Log.h"
#include "textures/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                               unsigned int itemHeight, unsigned int startChar)
{
    auto* label = new LabelAtlas();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        return static_cast<LabelAtlas*>(label->autorelease());
    }
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startChar)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        log("LabelAtlas: cannot load %s", charMapFile.c_str());
        return false;
    }
    if (!initWithTexture(texture, unsigned(text.size()))) return false;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    const float scale = Texture2D::getContentScaleFactor();
    setContentSize(Size(float(text.size() * _itemWidth) / scale, text.empty() ? 0 : float(_itemHeight) / scale));
}

Rect LabelAtlas::cellFor(char c) const
{
    Texture2D* texture = getTexture();
    const int index = int(static_cast<unsigned char>(c)) - int(_startChar);
    if (!texture || index < 0) return Rect();
    const int columns = texture->getPixelsWide() / int(_itemWidth);
    if (columns <= 0) return Rect();
    const int row = index / columns, column = index % columns;
    if ((row + 1) * int(_itemHeight) > texture->getPixelsHigh()) return Rect();
    return Rect(float(column * int(_itemWidth)), float(row * int(_itemHeight)), float(_itemWidth), float(_itemHeight));
}

}  // namespace engine
