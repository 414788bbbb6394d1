#pragma once
#include <string>
#include <vector>

#include "labels/TextLayout.h"
#include "sprites/Sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A TrueType text label. Its content size is measured from the real glyphs:
// the widest line by the lines' height; with dimensions, the text wraps at the
// dimensions' width and the content size is the dimensions (a zero height
// takes the measured height).
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // The laid-out lines (text and width in points).
    const std::vector<TextLayout::Line>& getLines() const { return _layout.lines(); }
    // Where line i starts, from the label's bottom-left, by the alignments.
    Vec2 lineOrigin(size_t index) const;

    // The laid-out lines, glyph by glyph from the shared glyph atlases (the
    // face's own glyphs, the CJK fallback's for characters it lacks), in the
    // displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    std::string description() const override;

private:
    void relayout();

    std::string _text;
    std::string _fontName = "Arial";
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::Center;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    TextLayout _layout;
};

}  // namespace engine
