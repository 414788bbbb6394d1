#include "effects/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "textures/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* target = new RenderTexture();
    if (target->initWithSize(width, height)) return static_cast<RenderTexture*>(target->autorelease());
    delete target;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (width <= 0 || height <= 0 || !Node::init()) return false;
    _scale = Texture2D::getContentScaleFactor();
    const int pixelsWide = int(std::lround(float(width) * _scale));
    const int pixelsHigh = int(std::lround(float(height) * _scale));
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 8192 || pixelsHigh > 8192) return false;
    _image = Image::createFilled(pixelsWide, pixelsHigh, 0, 0, 0, 0);
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin() { _drawing = true; }
void RenderTexture::end() { _drawing = false; }

void RenderTexture::clear(float r, float g, float b, float a)
{
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    auto& pixels = _image->data();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = channel(r);
        pixels[i + 1] = channel(g);
        pixels[i + 2] = channel(b);
        pixels[i + 3] = channel(a);
    }
}

void RenderTexture::drawNode(Node* node)
{
    if (!node) return;
    if (!_drawing) {
        log("RenderTexture: drawNode outside begin/end ignored");
        return;
    }
    drawTree(node);
}

// Children below zero first, then the node, then the rest: the drawing order.
void RenderTexture::drawTree(Node* node)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) drawTree(children[i]);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) blitSprite(sprite);
    for (; i < children.size(); ++i) drawTree(children[i]);
}

void RenderTexture::blitSprite(Sprite* sprite)
{
    RefPtr<Image> source = sprite->renderedImage();
    if (!source) return;
    const Size content = sprite->getContentSize();
    const Rect rect = sprite->getTextureRect();
    // Where the texel image lies in the sprite's own space (centred, shifted by the trim offset).
    const Vec2 imageOrigin((content.width - rect.size.width) / 2 + sprite->getOffsetPosition().x,
                           (content.height - rect.size.height) / 2 + sprite->getOffsetPosition().y);
    const AffineTransform toWorld = sprite->nodeToWorldTransform();
    const AffineTransform toLocal = toWorld.invert();
    const Rect bounds = toWorld.applyToRect(Rect(imageOrigin, rect.size));
    const int width = _image->getWidth(), height = _image->getHeight();
    const int x0 = std::max(0, int(std::floor(bounds.getMinX() * _scale)));
    const int x1 = std::min(width, int(std::ceil(bounds.getMaxX() * _scale)));
    const int y0 = std::max(0, int(std::floor(bounds.getMinY() * _scale)));
    const int y1 = std::min(height, int(std::ceil(bounds.getMaxY() * _scale)));
    const float texelsPerPoint = float(source->getWidth()) / std::max(1e-6f, rect.size.width);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Sample at the pixel's centre, in points, y up.
            const Vec2 local = toLocal.apply(Vec2((float(px) + 0.5f) / _scale, (float(py) + 0.5f) / _scale)) - imageOrigin;
            if (local.x < 0 || local.y < 0 || local.x >= rect.size.width || local.y >= rect.size.height) continue;
            const int sx = int(local.x * texelsPerPoint);
            const int sy = source->getHeight() - 1 - int(local.y * texelsPerPoint);
            const uint32_t s = source->pixelAt(sx, sy);
            const uint32_t d = _image->pixelAt(px, height - 1 - py);
            const float sa = float(s & 0xFF) / 255, da = float(d & 0xFF) / 255;
            const float outA = sa + da * (1 - sa);
            auto mix = [&](int shift) {
                if (outA <= 0) return uint8_t(0);
                const float sc = float((s >> shift) & 0xFF), dc = float((d >> shift) & 0xFF);
                return uint8_t(std::lround(std::clamp((sc * sa + dc * da * (1 - sa)) / outA, 0.0f, 255.0f)));
            };
            _image->setPixel(px, height - 1 - py, mix(24), mix(16), mix(8), uint8_t(std::lround(outA * 255)));
        }
    }
}

Image* RenderTexture::newImage() const
{
    Image* copy = Image::create();
    copy->initWithRawData(_image->getData().data(), _image->getWidth(), _image->getHeight());
    return copy;
}

Sprite* RenderTexture::getSprite()
{
    Texture2D* texture = Texture2D::createWithImage(newImage());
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
    // A plain name goes to the writable folder, where the game's shared pictures live.
    const std::string target = path[0] == '/' ? path : FileUtils::getInstance()->getWritablePath() + path;
    return _image->saveToPNG(target);
}

}  // namespace engine
