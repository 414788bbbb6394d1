/*
 * Fills, copies and compares sprite frames. The short factory passes through the full one, which
 * fills an auto-released frame by initWithTexture, and copy goes the same way, so a caller that
 * keeps a result must retain it.
 */
#include "sprites/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // An untrimmed, unrotated frame: a 40 by 30 rectangle gets a zero offset and an original size
    // of 40 by 30.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    SpriteFrame* frame = createAutoreleased<SpriteFrame>();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::copy() const
{
    return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

bool SpriteFrame::sameAs(const SpriteFrame* other) const
{
    // Textures are compared by pointer, not by their pixels.
    return other && other->_texture.get() == _texture.get() && other->_rect == _rect &&
           other->_rotated == _rotated && other->_offset == _offset && other->_originalSize == _originalSize;
}

}  // namespace engine
