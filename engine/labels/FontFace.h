#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// One TrueType/OpenType font file opened with FreeType, answering glyph
// metrics in points at any size (1 point = 1 pixel at 72 dpi, unhinted, so
// the numbers depend only on the font file).
class FontFace {
public:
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
