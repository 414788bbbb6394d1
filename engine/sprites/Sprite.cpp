/*
 * Shows a rectangle of a texture as a node. The create functions run an init function and return
 * null when it fails; files and frame names are first resolved through the shared caches. The
 * texture, rect, rotation, trim offset and content size together describe the picture:
 * setDisplayFrame replaces them as a set, displayFrame packs them into a new frame, and draw and
 * renderedImage read them.
 */
#include "sprites/Sprite.h"

#include <cmath>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace engine {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    // Built by hand because init can fail: the failed object is deleted, while a good one is
    // returned autoreleased, so a caller that keeps it must retain it.
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(file)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(file, rect)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

// Unlike the version without a rect, this one accepts a null texture and gives a sprite that draws
// nothing.
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(name)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Sprite::init()
{
    // A blank sprite is valid: draw returns early until it has a texture and a rect with an area.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _flipX = _flipY = false;
    setTexture(texture);
    // The content size starts as the rect's own size, as if nothing had been trimmed.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    // Checked here because the full size is read from the texture on the next line.
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The init above sized the node to the trimmed rect; this adds the trim offset and the
    // original size.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture)
{
    _texture = texture;
}

// The rect gives the upright width and height, even for a rotated frame. The node's content size
// comes from the untrimmed size, so trimming does not change its layout.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
}

// A null frame leaves the sprite as it is.
void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    _offset = frame->getOffset();
    if (frame->getTexture() != _texture.get()) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const
{
    if (!_texture) return nullptr;
    // A snapshot of the present state, not the frame object once passed in; flips are not part of
    // it.
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _offset, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares texture and rect but not rotation, offset or original size.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

bool Sprite::setDisplayFrameWithName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // The texels sit centred in the untrimmed content, shifted by the trim offset.
    const Size content = getContentSize();
    // Content 100x80 with a 60x40 rect and offset (5, -3) starts at (20 + 5, 20 - 3) = (25, 17).
    const Rect area((content.width - _rect.size.width) / 2 + _offset.x, (content.height - _rect.size.height) / 2 + _offset.y,
                    _rect.size.width, _rect.size.height);
    const TextureRegion region(*_texture, _rect, _rectRotated, _flipX, _flipY);
    Vertex quad[4];
    makeQuad(quad, nodeToWorld, area, &region, Rect(0, 0, 1, 1), getDisplayedColor(), getDisplayedOpacity());
    renderer->drawQuad(_texture.get(), _blendFunc, quad);
}

// Builds the sprite's picture on the CPU, covering the trimmed rect without the offset or the
// node's transform. It needs a texture that still has its source image, and returns null
// otherwise.
Image* Sprite::renderedImage() const
{
    if (!_texture || !_texture->getImage()) return nullptr;
    const Image* source = _texture->getImage();
    // Rects are in content units and the image in pixels: a texture 512 pixels wide with content
    // width 256 gives 2, so x = 10 becomes pixel 20. The lower bound of 1 avoids dividing by zero.
    const float scale = float(_texture->getPixelsWide()) / std::max(1.0f, _texture->getContentSize().width);
    const int x0 = int(std::lround(_rect.origin.x * scale));
    const int y0 = int(std::lround(_rect.origin.y * scale));
    // A rotated frame is stored turned 90° clockwise in the sheet.
    const int w = int(std::lround(_rect.size.width * scale));
    const int h = int(std::lround(_rect.size.height * scale));
    if (w <= 0 || h <= 0) return nullptr;
    Image* out = Image::createFilled(w, h, 0, 0, 0, 0);
    const Color3B tint = getDisplayedColor();
    const uint8_t alpha = getDisplayedOpacity();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Flips mirror the upright coordinates, before any rotation is undone.
            const int sx = _flipX ? w - 1 - x : x;
            const int sy = _flipY ? h - 1 - y : y;
            // In the sheet a rotated frame covers h columns and w rows. With h = 80, the upright
            // top-left pixel is read from column x0 + 79, row y0.
            const uint32_t p = _rectRotated ? source->pixelAt(x0 + (h - 1 - sy), y0 + sx)
                                            : source->pixelAt(x0 + sx, y0 + sy);
            // Pixels are packed with red in the high byte and alpha in the low one. A channel of
            // 200 under a tint of 128 becomes 100; opacity scales alpha alone.
            out->setPixel(x, y, uint8_t(((p >> 24) & 0xFF) * tint.r / 255), uint8_t(((p >> 16) & 0xFF) * tint.g / 255),
                          uint8_t(((p >> 8) & 0xFF) * tint.b / 255), uint8_t((p & 0xFF) * alpha / 255));
        }
    }
    return out;
}

std::string Sprite::description() const
{
    return "<Sprite | Tag = " + std::to_string(getTag()) + ">";
}

}  // namespace engine
