/*
 * Maps sprite frames to texture coordinates and builds the vertices that show them. A region is
 * reduced to an origin and two axis vectors in texture space, so rotation and flips are settled
 * once in place() and each later lookup is a plain linear sum. makeQuad() pairs those lookups with
 * node-space corners, which makeVertex() moves to world space and colours.
 */
#include "renderer/TextureRegion.h"

#include <algorithm>

#include "textures/Texture2D.h"

namespace engine {

TextureRegion::TextureRegion(const Texture2D& texture, const Rect& rect, bool rotated, bool flipX, bool flipY)
{
    // The scale comes from the width alone and serves both axes: a texture 512 pixels wide with a
    // content width of 256 gives 2, so x = 10 points becomes pixel 20. The lower bound avoids
    // dividing by zero.
    const float perPoint = float(texture.getPixelsWide()) / std::max(1e-6f, texture.getContentSize().width);
    const Rect pixels(rect.origin.x * perPoint, rect.origin.y * perPoint, rect.size.width * perPoint,
                      rect.size.height * perPoint);
    place(float(texture.getPixelsWide()), float(texture.getPixelsHigh()), pixels, rotated, flipX, flipY);
}

TextureRegion TextureRegion::inPixels(const Texture2D& texture, const Rect& pixels)
{
    TextureRegion region;
    region.place(float(texture.getPixelsWide()), float(texture.getPixelsHigh()), pixels, false, false, false);
    return region;
}

void TextureRegion::place(float width, float height, const Rect& pixels, bool rotated, bool flipX, bool flipY)
{
    // A texture with no size counts as one pixel, which keeps the divisions below finite.
    width = std::max(1.0f, width);
    height = std::max(1.0f, height);
    const float left = pixels.origin.x / width, top = pixels.origin.y / height;
    if (!rotated) {
        // Picture rows run downwards: the frame's bottom is the rectangle's last row.
        _origin = Vec2(left, top + pixels.size.height / height);
        // A 64x32 rectangle at (0, 0) of a 128x128 texture gives origin (0, 0.25), x axis (0.5, 0)
        // and y axis (0, -0.25), so at(0, 1) is (0, 0), the picture's top-left.
        _alongX = Vec2(pixels.size.width / width, 0);
        _alongY = Vec2(0, -pixels.size.height / height);
    } else {
        // Turned clockwise in the sheet: the frame's bottom-left is the stored
        // region's top-left, its x runs down the sheet and its y to the right.
        _origin = Vec2(left, top);
        // The rectangle's size is that of the upright frame, so its width is measured against the
        // texture's height and its height against the texture's width.
        _alongX = Vec2(0, pixels.size.width / height);
        _alongY = Vec2(pixels.size.height / width, 0);
    }
    // Starting from the far end and reversing the axis covers the same area mirrored. The axes are
    // the frame's own, so this also holds for turned frames.
    if (flipX) {
        _origin += _alongX;
        _alongX = _alongX * -1;
    }
    if (flipY) {
        _origin += _alongY;
        _alongY = _alongY * -1;
    }
}

Vertex makeVertex(const AffineTransform& nodeToWorld, const Vec2& point, const Vec2& texCoord, const Color3B& color,
                  uint8_t opacity)
{
    Vertex vertex;
    const Vec2 world = nodeToWorld.apply(point);
    vertex.x = world.x;
    vertex.y = world.y;
    vertex.u = texCoord.x;
    vertex.v = texCoord.y;
    setPremultipliedColor(vertex, color, opacity);
    return vertex;
}

void makeQuad(Vertex* quad, const AffineTransform& nodeToWorld, const Rect& area, const TextureRegion* region,
              const Rect& unit, const Color3B& color, uint8_t opacity)
{
    // All four arrays must list the corners in the same order, or positions and texture
    // coordinates would no longer match.
    const float xs[4] = {area.getMinX(), area.getMaxX(), area.getMaxX(), area.getMinX()};
    const float ys[4] = {area.getMinY(), area.getMinY(), area.getMaxY(), area.getMaxY()};
    const float us[4] = {unit.getMinX(), unit.getMaxX(), unit.getMaxX(), unit.getMinX()};
    const float vs[4] = {unit.getMinY(), unit.getMinY(), unit.getMaxY(), unit.getMaxY()};
    for (int i = 0; i < 4; ++i) {
        const Vec2 texCoord = region ? region->at(us[i], vs[i]) : Vec2();
        quad[i] = makeVertex(nodeToWorld, Vec2(xs[i], ys[i]), texCoord, color, opacity);
    }
}

}  // namespace engine
