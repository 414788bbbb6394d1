#pragma once
#include <cstdint>

#include "base/Geometry.h"

namespace engine {

// One vertex as the renderer takes it: a position in the target's points
// (world space), a texture coordinate (0..1, v downwards like the picture's
// rows) and a colour premultiplied by its alpha.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A node's displayed colour and opacity as a premultiplied vertex colour.
inline void setPremultipliedColor(Vertex& vertex, const Color3B& color, uint8_t opacity)
{
    vertex.r = uint8_t(color.r * opacity / 255);
    vertex.g = uint8_t(color.g * opacity / 255);
    vertex.b = uint8_t(color.b * opacity / 255);
    vertex.a = opacity;
}

}  // namespace engine
