/*
 * Renders glyphs on demand and packs them into texture pages shared by all users of the same face
 * and pixel size. glyph answers from its map, or has the FontFace render a bitmap, lets place
 * reserve a rectangle and copies the coverage into the page's image. The pen and row height
 * describe the last page, so earlier pages receive no more glyphs.
 */
#include "labels/GlyphAtlas.h"

#include <algorithm>

#include "labels/FontFace.h"
#include "textures/Image.h"

namespace engine {

namespace {
constexpr int kPageSize = 1024;
// Blank texels around each glyph, so linear filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

std::map<std::pair<FontFace*, int>, std::unique_ptr<GlyphAtlas>>& atlases()
{
    static std::map<std::pair<FontFace*, int>, std::unique_ptr<GlyphAtlas>> all;
    return all;
}
}  // namespace

GlyphAtlas* GlyphAtlas::forFace(FontFace* face, int pixelSize)
{
    auto& all = atlases();
    // Indexing inserts an empty slot for a new pair, which the next line fills.
    auto& atlas = all[{face, pixelSize}];
    if (!atlas) atlas.reset(new GlyphAtlas(face, pixelSize));
    return atlas.get();
}

void GlyphAtlas::purgeAll()
{
    // Atlas and Glyph pointers handed out earlier are invalid after this.
    atlases().clear();
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(char32_t c)
{
    auto found = _glyphs.find(c);
    if (found != _glyphs.end()) return found->second.get();
    FontFace::Bitmap bitmap;
    std::unique_ptr<Glyph> made;
    if (_face && _face->renderGlyph(c, _pixelSize, bitmap)) {
        made = std::make_unique<Glyph>();
        made->left = float(bitmap.left);
        made->top = float(bitmap.top);
        // A blank glyph, or one place refuses, keeps a null page but is still returned with its
        // bearing.
        if (bitmap.width > 0 && bitmap.height > 0 && place(bitmap.width, bitmap.height, *made)) {
            Image* image = made->page->getImage();
            const int x0 = int(made->rect.origin.x), y0 = int(made->rect.origin.y);
            for (int y = 0; y < bitmap.height; ++y) {
                for (int x = 0; x < bitmap.width; ++x) {
                    image->setPixel(x0 + x, y0 + y, 255, 255, 255, bitmap.coverage[size_t(y * bitmap.width + x)]);
                }
            }
            made->page->markContentChanged();
        }
    }
    const Glyph* result = made.get();
    // Null results are stored as well, so a character that cannot be rendered is tried once per
    // atlas.
    _glyphs[c] = std::move(made);
    return result;
}

// Shelf packing: glyphs go left to right in rows; a full page opens a new one.
bool GlyphAtlas::place(int width, int height, Glyph& glyph)
{
    // With one texel of padding on each side, the largest glyph side that fits is 1022.
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    if (_pages.empty()) addPage();
    // A glyph 20 wide takes 22 texels, so at pen 1003 it would end at 1025 and starts a new row
    // instead.
    if (_penX + width + 2 * kPadding > kPageSize) {
        _penX = 0;
        _penY += _rowHeight;
        _rowHeight = 0;
    }
    // Checked after the row change, because that moves _penY; addPage resets the pen, so the glyph
    // then lands at the new page's top-left.
    if (_penY + height + 2 * kPadding > kPageSize) addPage();
    glyph.page = _pages.back().get();
    glyph.rect = Rect(float(_penX + kPadding), float(_penY + kPadding), float(width), float(height));
    _penX += width + 2 * kPadding;
    // The tallest glyph so far sets where the next row starts.
    _rowHeight = std::max(_rowHeight, height + 2 * kPadding);
    return true;
}

void GlyphAtlas::addPage()
{
    Texture2D* page = Texture2D::createWithImage(Image::createFilled(kPageSize, kPageSize, 255, 255, 255, 0));
    page->setPixelFormat(Texture2D::PixelFormat::A8);
    page->setPath("<glyphs>");
    _pages.emplace_back(page);
    _penX = _penY = _rowHeight = 0;
}

}  // namespace engine
