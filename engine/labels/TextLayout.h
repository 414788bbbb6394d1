#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class FontFace;

// Lines of a text set in a face at a size: explicit line feeds always break;
// with a width limit, lines also break at the last space that fits, or before
// any character when there is none (Chinese text, very long words).
class TextLayout {
public:
    struct Line {
        std::u32string text;
        float width = 0;
    };

    // Characters the primary face lacks are measured in the fallback face (may be null).
    static TextLayout layout(const std::string& utf8, FontFace* primary, FontFace* fallback, float size,
                             float maxWidth);

    const std::vector<Line>& lines() const { return _lines; }
    float widestLine() const;
    float lineHeight() const { return _lineHeight; }
    // Width of the widest line (rounded up) by lines × line height.
    Size size() const;

private:
    std::vector<Line> _lines;
    float _lineHeight = 0;
};

}  // namespace engine
