#pragma once
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "textures/Texture2D.h"

namespace engine {

class FontFace;

// The rendered glyphs of one face at one pixel size, packed in rows onto A8
// pages (1024 × 1024) that grow as text needs new characters. Labels draw
// their glyphs from here, so every label in a face and size shares a texture.
class GlyphAtlas {
public:
    struct Glyph {
        Texture2D* page = nullptr;  // kept by the atlas; null for a blank glyph (a space)
        Rect rect;                  // on the page, pixels from the top-left
        float left = 0, top = 0;    // bearing in pixels: right of the pen, above the baseline
    };

    // The shared atlas of a face at a pixel size.
    static GlyphAtlas* forFace(FontFace* face, int pixelSize);
    // Drops every atlas (tests; a process that changes fonts).
    static void purgeAll();

    // The glyph of a character, rendered on first use; null when the face cannot render it.
    const Glyph* glyph(char32_t c);
    size_t pageCount() const { return _pages.size(); }

private:
    GlyphAtlas(FontFace* face, int pixelSize) : _face(face), _pixelSize(pixelSize) {}
    bool place(int width, int height, Glyph& glyph);
    void addPage();

    FontFace* _face;  // not owned: faces live for the whole run
    int _pixelSize;
    std::vector<RefPtr<Texture2D>> _pages;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> _glyphs;
    int _penX = 0, _penY = 0, _rowHeight = 0;
};

}  // namespace engine
