#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "textures/Texture2D.h"

namespace engine {

// A rectangle of a texture shown by a sprite: the rectangle (points), whether
// it is stored rotated in the sheet, the trim offset and the untrimmed size.
// A frame holds one reference on its texture.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    bool init() { return true; }
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // An auto-released copy sharing the texture.
    SpriteFrame* copy() const;
    // Same texture, rectangle, rotation, offset and size.
    bool sameAs(const SpriteFrame* other) const;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
