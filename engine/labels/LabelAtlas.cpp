/*
 * Draws a string from a picture cut into equal cells, one cell per byte of the string, without
 * UTF-8 decoding. initWithString loads the picture and sets the cell size before setString derives
 * the content size from it. draw asks cellFor for each byte's cell and emits a quad when there is
 * one. Cells are measured in picture pixels and divided by the content scale factor to place them
 * in the node.
 */
#include "labels/LabelAtlas.h"

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"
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
    // cellFor divides by the cell width, so a zero size has to be refused here.
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        log("LabelAtlas: cannot load %s", charMapFile.c_str());
        return false;
    }
    if (!initWithTexture(texture, unsigned(text.size()))) return false;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    // Comes last because the content size depends on the cell size set above.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    const float scale = Texture2D::getContentScaleFactor();
    // Five characters of 16-pixel cells at scale factor 2 are 5 * 16 / 2 = 40 points wide.
    setContentSize(Size(float(text.size() * _itemWidth) / scale, text.empty() ? 0 : float(_itemHeight) / scale));
}

Rect LabelAtlas::cellFor(char c) const
{
    Texture2D* texture = getTexture();
    // The unsigned cast keeps bytes above 127 from turning negative. With startChar 48 ('0'), '7'
    // (55) has index 7, which in a picture of 5 columns is row 1, column 2.
    const int index = int(static_cast<unsigned char>(c)) - int(_startChar);
    if (!texture || index < 0) return Rect();
    const int columns = texture->getPixelsWide() / int(_itemWidth);
    // A picture narrower than one cell has no columns, and the division below would be by zero.
    if (columns <= 0) return Rect();
    const int row = index / columns, column = index % columns;
    if ((row + 1) * int(_itemHeight) > texture->getPixelsHigh()) return Rect();
    return Rect(float(column * int(_itemWidth)), float(row * int(_itemHeight)), float(_itemWidth), float(_itemHeight));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    Texture2D* texture = getTexture();
    if (!texture || getDisplayedOpacity() == 0) return;
    const float scale = Texture2D::getContentScaleFactor();
    const float width = float(_itemWidth) / scale, height = float(_itemHeight) / scale;
    for (size_t i = 0; i < _text.size(); ++i) {
        const Rect cell = cellFor(_text[i]);
        // The position comes from i, so a character without a cell leaves a gap one cell wide.
        if (cell.size.width <= 0) continue;
        const TextureRegion region = TextureRegion::inPixels(*texture, cell);
        Vertex quad[4];
        makeQuad(quad, nodeToWorld, Rect(float(i) * width, 0, width, height), &region, Rect(0, 0, 1, 1),
                 getDisplayedColor(), getDisplayedOpacity());
        renderer->drawQuad(texture, BlendFunc::normal(), quad);
    }
}

}  // namespace engine
