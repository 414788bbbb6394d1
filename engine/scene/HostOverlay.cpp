/*
 * Keeps one host-supplied picture as a texture and draws it straight onto the frame buffer. The
 * texture reference doubles as the shown flag: show() sets it, hide() clears it, and the queries
 * and draw() test it first. Positions stay in the host's top-left pixel coordinates until draw()
 * flips them.
 */
#include "scene/HostOverlay.h"

#include "renderer/FrameBuffer.h"
#include "renderer/Renderer.h"
#include "renderer/Vertex.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace engine {

HostOverlay& HostOverlay::shared()
{
    static HostOverlay overlay;
    return overlay;
}

bool HostOverlay::show(int x, int y, int width, int height, const std::vector<uint32_t>& pixels)
{
    // The sides are widened to size_t before multiplying, so a large picture cannot overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return false;
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Repacks each word into R, G, B, A bytes: 0x80FF4020 becomes FF 40 20 80.
        const uint32_t argb = pixels[i];
        rgba[i * 4] = uint8_t(argb >> 16);
        rgba[i * 4 + 1] = uint8_t(argb >> 8);
        rgba[i * 4 + 2] = uint8_t(argb);
        rgba[i * 4 + 3] = uint8_t(argb >> 24);
    }
    Image* image = Image::create();
    if (!image->initWithRawData(rgba.data(), width, height)) return false;
    // One host pixel a frame pixel: nearest sampling keeps the page's text as sharp as the host drew it.
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return false;
    texture->setAliasTexParameters();
    // Stored only after each step that can fail, so a failed show() leaves the previous picture
    // and position in place.
    _texture = texture;
    _x = x;
    _y = y;
    return true;
}

void HostOverlay::hide() { _texture = nullptr; }

Rect HostOverlay::frameRect() const
{
    if (!_texture) return Rect();
    return Rect(float(_x), float(_y), float(_texture->getPixelsWide()), float(_texture->getPixelsHigh()));
}

Image* HostOverlay::image() const { return _texture ? _texture->getImage() : nullptr; }

void HostOverlay::draw(Renderer& renderer, int frameWidth, int frameHeight)
{
    if (!_texture || !renderer.frameBuffer()) return;
    // The whole frame buffer, one point a pixel: the host's rectangle lands
    // where the host placed it, whatever the design's viewport is.
    renderer.pushTarget(renderer.frameBuffer(), Size(float(frameWidth), float(frameHeight)));
    const float left = float(_x), right = float(_x + _texture->getPixelsWide());
    // Turns the top-left y into a bottom-up one: in a 600 pixel high frame, y = 100 and a height
    // of 50 give top 500 and bottom 450. The quad puts v = 0 at the top because the picture's
    // first row is its top one.
    const float top = float(frameHeight - _y), bottom = top - float(_texture->getPixelsHigh());
    Vertex quad[4];
    quad[0].x = left, quad[0].y = bottom, quad[0].u = 0, quad[0].v = 1;
    quad[1].x = right, quad[1].y = bottom, quad[1].u = 1, quad[1].v = 1;
    quad[2].x = right, quad[2].y = top, quad[2].u = 1, quad[2].v = 0;
    quad[3].x = left, quad[3].y = top, quad[3].u = 0, quad[3].v = 0;
    renderer.drawQuad(_texture.get(), BlendFunc::normal(), quad);
    renderer.popTarget();
}

}  // namespace engine
