#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// The text form of a bitmap font (.fnt): line height, base, the atlas page and
// each glyph's rectangle, offsets and advance, plus kerning pairs. Parsed once
// per file and shared.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect;  // in the atlas, pixels, y down
        float xOffset = 0;
        float yOffset = 0;
        float xAdvance = 0;
    };

    // The shared configuration of a .fnt file (a name goes through the search
    // paths); null and "BMFont: cannot load <file>" when missing or malformed.
    static BMFontConfiguration* configurationForFile(const std::string& fntFile);
    static void purgeCache();
    // Parses .fnt text; false on a file without a "common" or "page" line.
    bool initWithText(const std::string& text, const std::string& fntPath);
    bool init() { return true; }

    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    // Full path of the atlas picture, resolved beside the .fnt file.
    const std::string& getAtlasFile() const { return _atlasFile; }
    const Glyph* glyph(char32_t c) const;
    float kerning(char32_t first, char32_t second) const;
    size_t glyphCount() const { return _glyphs.size(); }

private:
    void parseLine(const std::string& line, bool& sawCommon, bool& sawPage);

    float _lineHeight = 0;
    float _base = 0;
    std::string _fntPath;
    std::string _atlasFile;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, float> _kernings;
};

}  // namespace engine
