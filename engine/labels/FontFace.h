#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One TrueType/OpenType font file opened with FreeType, answering glyph
// metrics in points at any size (1 point = 1 pixel at 72 dpi, unhinted, so
// the numbers depend only on the font file).
class FontFace {
public:
    // One rendered glyph: coverage rows from the top, placed by its bearing
    // (pixels right of the pen, pixels above the baseline).
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<uint8_t> coverage;
    };

    // The shared face of a font file; null (and a log line naming it) when FreeType cannot open it.
    static FontFace* faceForFile(const std::string& path);
    ~FontFace();

    bool hasGlyph(char32_t c) const;
    // Horizontal advance of one character at the size, in points.
    float advance(char32_t c, float size);
    // Distance between baselines, ascender and descender (negative), in points.
    float lineHeight(float size) const;
    float ascender(float size) const;
    float descender(float size) const;
    // The glyph's coverage at a pixel size, unhinted like the metrics; false
    // when the face cannot render it (the bitmap is then empty).
    bool renderGlyph(char32_t c, int pixelSize, Bitmap& out);
    const std::string& path() const { return _path; }

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _path;
    // Advances in font units per character, so measuring repeats no FreeType work.
    std::unordered_map<char32_t, long> _advanceUnits;
};

}  // namespace engine
