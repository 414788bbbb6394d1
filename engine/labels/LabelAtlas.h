#pragma once
#include <string>

#include "base/RefPtr.h"
#include "sprites/SpriteBatchNode.h"

namespace engine {

// A label of fixed-size cells cut from a character-map picture: character c
// is cell (c − startChar) counted left to right, top to bottom.
class LabelAtlas : public SpriteBatchNode {
public:
    // Null and "LabelAtlas: cannot load <file>" when the picture is unreadable.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The atlas cell of a character in pixels; an empty rect when it lies outside the picture.
    Rect cellFor(char c) const;

    // One cell a character, left to right, in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    std::string _text;
    unsigned int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
};

}  // namespace engine
