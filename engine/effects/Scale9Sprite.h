#pragma once
#include <array>
#include <string>

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"

namespace engine {

// A picture cut into nine slices by cap insets: corners keep their size,
// edges stretch along one axis and the centre along both, so the picture
// fills any content size. Insets of zero take a third of each side.
class Scale9Sprite : public Node {
public:
    // Null (and the sprite's log line naming the file or frame) when the picture is missing.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool initWithSprite(Sprite* picture, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return _originalSize; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    Sprite* getPicture() const { return _picture.get(); }

    // Where each slice lands in the node (row by row from the bottom-left).
    std::array<Rect, 9> sliceRects() const;
    // The part of the picture (its unit square, y up) each slice shows, in the same order.
    std::array<Rect, 9> sliceSources() const;

    // Nine quads of the picture's texture in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    Rect effectiveInsets() const;

    RefPtr<Sprite> _picture;
    Size _originalSize;
    Rect _capInsets;
};

}  // namespace engine
