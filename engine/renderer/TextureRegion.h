#pragma once
#include "base/Geometry.h"
#include "renderer/Vertex.h"

namespace engine {

class Texture2D;

// The part of a texture a sprite frame shows, able to answer the texture
// coordinate of any point of the frame's unit square (x right, y up),
// honouring frames stored turned 90° clockwise in a sheet and flips.
class TextureRegion {
public:
    // `rect` in the texture's points, as sprite frames give it.
    TextureRegion(const Texture2D& texture, const Rect& rect, bool rotated, bool flipX = false, bool flipY = false);
    // `rect` in the texture's pixels (glyph atlases, character maps).
    static TextureRegion inPixels(const Texture2D& texture, const Rect& pixels);

    Vec2 at(float x, float y) const { return _origin + _alongX * x + _alongY * y; }

private:
    TextureRegion() = default;
    void place(float width, float height, const Rect& pixels, bool rotated, bool flipX, bool flipY);

    Vec2 _origin, _alongX, _alongY;
};

// Four vertices (bottom-left, bottom-right, top-right, top-left) of the
// node-space rectangle `area` showing the unit-square part `unit` of the
// region (a null region: a plain colour), in the node's displayed colour.
void makeQuad(Vertex* quad, const AffineTransform& nodeToWorld, const Rect& area, const TextureRegion* region,
              const Rect& unit, const Color3B& color, uint8_t opacity);
// One vertex: a node-space point, its texture coordinate, a premultiplied colour.
Vertex makeVertex(const AffineTransform& nodeToWorld, const Vec2& point, const Vec2& texCoord, const Color3B& color,
                  uint8_t opacity);

}  // namespace engine
