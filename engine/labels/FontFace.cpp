/*
 * Opens font files with FreeType and answers metrics and glyph bitmaps. faceForFile keeps each
 * opened face in a map that owns it, so callers borrow a pointer that they must not delete.
 * Metrics are computed from font units as value * size / unitsPerEm and need no pixel size,
 * whereas renderGlyph sets a pixel size on the shared FT_Face before it loads a glyph.
 */
#include "labels/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "base/Log.h"

namespace engine {

struct FontFace::Impl {
    FT_Face face = nullptr;
    // Divisor of the metrics, so it has to stay above zero; 1000 stands in when the face reports
    // no units.
    float unitsPerEm = 1000;
};

namespace {
FT_Library freeTypeLibrary()
{
    // The lambda runs once, so a failed initialisation stays null and faceForFile then fails for
    // each path it has not yet opened.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

std::map<std::string, std::unique_ptr<FontFace>>& openFaces()
{
    static std::map<std::string, std::unique_ptr<FontFace>> faces;
    return faces;
}
}  // namespace

FontFace* FontFace::faceForFile(const std::string& path)
{
    auto& faces = openFaces();
    auto found = faces.find(path);
    if (found != faces.end()) return found->second.get();
    FT_Library library = freeTypeLibrary();
    FT_Face face = nullptr;
    // Index 0 opens the first face of a collection such as a .ttc. A failure is not stored, so a
    // later call tries the file and logs again.
    if (!library || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        log("FontFace: cannot open font %s", path.c_str());
        return nullptr;
    }
    std::unique_ptr<FontFace> made(new FontFace());
    made->_impl = std::make_unique<Impl>();
    made->_impl->face = face;
    made->_impl->unitsPerEm = face->units_per_EM > 0 ? float(face->units_per_EM) : 1000.0f;
    made->_path = path;
    // Taken before the move, which leaves made empty.
    FontFace* result = made.get();
    faces[path] = std::move(made);
    return result;
}

FontFace::~FontFace()
{
    if (_impl && _impl->face) FT_Done_Face(_impl->face);
}

bool FontFace::hasGlyph(char32_t c) const
{
    return FT_Get_Char_Index(_impl->face, FT_ULong(c)) != 0;
}

float FontFace::advance(char32_t c, float size)
{
    auto found = _advanceUnits.find(c);
    long units = 0;
    if (found != _advanceUnits.end()) {
        units = found->second;
    } else {
        const FT_UInt index = FT_Get_Char_Index(_impl->face, FT_ULong(c));
        // Unscaled loading gives the advance in font units, so one cached value serves all sizes:
        // 1024 units in a 2048-unit font at size 12 make 6 points. A character the font lacks has
        // index 0 and gets the advance of the missing-glyph shape.
        if (FT_Load_Glyph(_impl->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            units = _impl->face->glyph->advance.x;
        }
        // A glyph that fails to load is cached too, with an advance of 0.
        _advanceUnits[c] = units;
    }
    return float(units) * size / _impl->unitsPerEm;
}

float FontFace::lineHeight(float size) const
{
    return float(_impl->face->height) * size / _impl->unitsPerEm;
}

float FontFace::ascender(float size) const
{
    return float(_impl->face->ascender) * size / _impl->unitsPerEm;
}

float FontFace::descender(float size) const
{
    return float(_impl->face->descender) * size / _impl->unitsPerEm;
}

bool FontFace::renderGlyph(char32_t c, int pixelSize, Bitmap& out)
{
    out = Bitmap();
    FT_Face face = _impl->face;
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return false;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The copy below reads one byte of coverage per pixel, so other layouts are refused while out
    // is still empty.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows lie pitch bytes apart, which can exceed the width; copying row by row drops that
        // padding and leaves coverage tightly packed.
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + ptrdiff_t(y) * out.width);
    }
    return true;
}

}  // namespace engine
