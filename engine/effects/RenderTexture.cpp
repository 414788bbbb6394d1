/*
 * Keeps one picture in two places: a CPU-side Image and, once drawing starts, a frame buffer of
 * the same pixel size. Drawing between begin and end goes to the buffer and marks the Image stale;
 * the next getImage reads the buffer back, and newImage, getSprite and saveToFile go through that
 * same read. A clear writes both sides, so it needs no read-back of its own. Begin and end must
 * pair up, as they push and pop the renderer's target.
 */
#include "effects/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/FrameBuffer.h"
#include "renderer/Renderer.h"
#include "textures/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* target = new RenderTexture();
    if (target->initWithSize(width, height)) return static_cast<RenderTexture*>(target->autorelease());
    delete target;
    return nullptr;
}

// Defined here because destroying the unique_ptr needs the full FrameBuffer type, which the header
// only forward-declares.
RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithSize(int width, int height)
{
    if (width <= 0 || height <= 0 || !Node::init()) return false;
    const float scale = Texture2D::getContentScaleFactor();
    // Rounds to whole pixels: 101 points at scale 1.5 give 151.5, so 152. A small size at a small
    // scale can round to 0, which is why the pixel counts are checked again below.
    _pixelsWide = int(std::lround(float(width) * scale));
    _pixelsHigh = int(std::lround(float(height) * scale));
    Renderer* renderer = Renderer::getInstance();
    const int limit = renderer ? renderer->maxTextureSize() : 8192;
    if (_pixelsWide <= 0 || _pixelsHigh <= 0 || _pixelsWide > limit || _pixelsHigh > limit) {
        log("RenderTexture: a %dx%d picture exceeds the maximum size %d", _pixelsWide, _pixelsHigh, limit);
        return false;
    }
    _image = Image::createFilled(_pixelsWide, _pixelsHigh, 0, 0, 0, 0);
    setContentSize(Size(float(width), float(height)));
    return true;
}

// Made on first use, so creating a render texture costs nothing until it is drawn into.
bool RenderTexture::ensureBuffer()
{
    if (_buffer) return true;
    Renderer* renderer = Renderer::getInstance();
    if (!renderer) return false;
    _buffer = FrameBuffer::create(_pixelsWide, _pixelsHigh);
    if (!_buffer) return false;
    // Start from what the picture shows now (its clear colour).
    const auto& pixels = _image->getData();
    // The first pixel can stand for all of them: until a buffer exists, this class fills the Image
    // with one uniform colour.
    const float r = pixels[0] / 255.0f, g = pixels[1] / 255.0f, b = pixels[2] / 255.0f, a = pixels[3] / 255.0f;
    renderer->pushTarget(_buffer.get(), getContentSize());
    renderer->clearTarget(Color4F(r, g, b, a));
    renderer->popTarget();
    return true;
}

void RenderTexture::begin()
{
    if (_drawing) {
        log("RenderTexture: begin while drawing ignored");
        return;
    }
    _drawing = true;
    // On failure _drawing stays set, so the matching end is accepted and, finding no buffer, pops
    // nothing.
    if (!ensureBuffer()) return;
    Renderer::getInstance()->pushTarget(_buffer.get(), getContentSize());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end()
{
    if (!_drawing) {
        log("RenderTexture: end without begin ignored");
        return;
    }
    _drawing = false;
    if (!_buffer) return;
    Renderer::getInstance()->popTarget();
    _imageStale = true;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    // Clamped before scaling so the result fits a byte: 0.5 gives 127.5, stored as 128, and 1.7
    // gives 255.
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    auto& pixels = _image->data();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = channel(r);
        pixels[i + 1] = channel(g);
        pixels[i + 2] = channel(b);
        pixels[i + 3] = channel(a);
    }
    _imageStale = false;
    if (!_buffer) return;
    Renderer* renderer = Renderer::getInstance();
    // Between begin and end the buffer is already pushed; outside, it becomes the target just for
    // this clear.
    if (!_drawing) renderer->pushTarget(_buffer.get(), getContentSize());
    renderer->clearTarget(Color4F(r, g, b, a));
    if (!_drawing) renderer->popTarget();
}

Image* RenderTexture::getImage() const
{
    if (_imageStale && _buffer) {
        // Queued draws must reach the buffer before its pixels are read.
        Renderer::getInstance()->flush();
        const std::vector<uint8_t> pixels = _buffer->readPixels(true);
        _image->initWithRawData(pixels.data(), _pixelsWide, _pixelsHigh);
        _imageStale = false;
    }
    return _image.get();
}

Image* RenderTexture::newImage() const
{
    Image* copy = Image::create();
    const Image* picture = getImage();
    copy->initWithRawData(picture->getData().data(), picture->getWidth(), picture->getHeight());
    return copy;
}

Sprite* RenderTexture::getSprite()
{
    Texture2D* texture = Texture2D::createWithImage(newImage());
    // One child sprite is reused, so a pointer from an earlier call shows the new picture too.
    if (!_sprite) {
        _sprite = Sprite::createWithTexture(texture);
        addChild(_sprite.get());
        _sprite->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    } else {
        _sprite->setTexture(texture);
    }
    return _sprite.get();
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    if (path.empty()) {
        log("RenderTexture: no file name to save to");
        return false;
    }
    const std::string target = FileUtils::getInstance()->outputPathFor(path);
    if (target.empty() || !getImage()->saveToPNG(target)) return false;
    // Written past FileUtils: its remembered look-ups must see the new file.
    FileUtils::getInstance()->purgeCachedEntries();
    return true;
}

}  // namespace engine
