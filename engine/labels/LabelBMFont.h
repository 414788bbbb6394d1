#pragma once
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "labels/BMFontConfiguration.h"
#include "labels/LabelTTF.h"
#include "sprites/SpriteBatchNode.h"

namespace engine {

// A label drawn with a bitmap font (.fnt text form plus its atlas picture).
// Content size: the pen's furthest advance (kerning included) by line height ×
// lines, in points; a width limit wraps at spaces or between CJK characters.
class LabelBMFont : public SpriteBatchNode {
public:
    // Null and "LabelBMFont: cannot load <fnt>" when the font or its atlas is missing or malformed.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setWidth(float width);
    void setAlignment(TextHAlignment alignment) { _alignment = alignment; }
    const std::string& getFntFile() const { return _fntFile; }
    BMFontConfiguration* getConfiguration() const { return _config.get(); }
    // Number of lines after wrapping.
    size_t lineCount() const { return _lineCount; }

    // Each glyph's rectangle of the atlas where the layout put it, lines
    // aligned within the widest one, in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    std::string description() const override;

private:
    // A glyph as laid out: its character's index in the text, its line and
    // its left edge from the line's start (atlas pixels).
    struct Placement {
        size_t index;
        size_t line;
        float x;
        const BMFontConfiguration::Glyph* glyph;  // owned by the configuration
    };
    void relayout();

    RefPtr<BMFontConfiguration> _config;
    std::string _text;
    std::string _fntFile;
    float _width = 0;
    TextHAlignment _alignment = TextHAlignment::Left;
    size_t _lineCount = 0;
    std::vector<Placement> _placements;
    std::vector<float> _lineWidths;  // atlas pixels
};

}  // namespace engine
