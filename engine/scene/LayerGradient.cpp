/*
 * Fills a window-sized layer with a linear blend between two colours, each with its own opacity.
 * colorAt() projects a point onto the direction vector and mixes the two ends; draw() asks it for
 * the four corners and leaves the space between to the renderer. The setters only store values, so
 * a change shows at the next draw.
 */
#include "scene/LayerGradient.h"

#include <cmath>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"

namespace engine {

LayerGradient* LayerGradient::create()
{
    return createAutoreleased<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    LayerGradient* layer = new LayerGradient();
    if (layer->initWithColor(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::init()
{
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    // The layer's own colour is the start colour and its opacity stays full:
    // the fill's opacity comes from the two ends.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    _startColor = Color3B(start.r, start.g, start.b);
    _endColor = Color3B(end.r, end.g, end.b);
    _startOpacity = start.a;
    _endOpacity = end.a;
    // A vector that is refused leaves the current one in place, and initialisation still succeeds.
    setVector(vector);
    return true;
}

void LayerGradient::setStartColor(const Color3B& color)
{
    _startColor = color;
    // Keeps the node's own colour equal to the start colour, as initWithColor() set it up.
    setColor(color);
}

void LayerGradient::setEndColor(const Color3B& color)
{
    _endColor = color;
}

void LayerGradient::setVector(const Vec2& vector)
{
    if (!std::isfinite(vector.x) || !std::isfinite(vector.y)) {
        log("LayerGradient::setVector: invalid vector (%f, %f) ignored", static_cast<double>(vector.x),
            static_cast<double>(vector.y));
        return;
    }
    _vector = vector;
}

Color4B LayerGradient::colorAt(const Vec2& point) const
{
    float length = _vector.length();
    // A zero vector has no direction and an empty side cannot be divided by, so both give the
    // plain start colour.
    if (length == 0 || _contentSize.width == 0 || _contentSize.height == 0) {
        return Color4B(_startColor.r, _startColor.g, _startColor.b, _startOpacity);
    }
    const float root2 = std::sqrt(2.0f);
    Vec2 u = _vector / length;
    // Compressed: stretch the direction so that the far corners get the full end colours.
    if (_compressedInterpolation) u = u * (root2 / (std::fabs(u.x) + std::fabs(u.y)));
    // Maps the box to -1..1 on both axes, with its centre at (0, 0).
    Vec2 centred((point.x / _contentSize.width) * 2 - 1, (point.y / _contentSize.height) * 2 - 1);
    // For the vector (0, -1), compression makes u about (0, -1.414): the top edge gives 0, the
    // middle 0.5 and the bottom edge 1. Uncompressed, the top gives about 0.146 and the bottom
    // 0.854, so neither end colour is fully reached.
    float towardsEnd = (root2 + centred.x * u.x + centred.y * u.y) / (2 * root2);
    towardsEnd = std::fmax(0.0f, std::fmin(1.0f, towardsEnd));
    auto mix = [towardsEnd](uint8_t from, uint8_t to) {
        // The difference is taken as int, so a falling channel does not wrap. Half way from 0 to
        // 255 is 127.5, which rounds to 128.
        return static_cast<uint8_t>(std::lround(from + (to - from) * towardsEnd));
    };
    return Color4B(mix(_startColor.r, _endColor.r), mix(_startColor.g, _endColor.g), mix(_startColor.b, _endColor.b),
                   mix(_startOpacity, _endOpacity));
}

void LayerGradient::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(_contentSize.width, 0), Vec2(_contentSize.width, _contentSize.height),
                             Vec2(0, _contentSize.height)};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Color4B fill = colorAt(corners[i]);
        // The gradient's alpha is scaled by the node's displayed opacity: 128 and 128 give 128 *
        // 128 / 255 = 64.
        quad[i] = makeVertex(nodeToWorld, corners[i], Vec2(), Color3B(fill.r, fill.g, fill.b),
                             uint8_t(fill.a * getDisplayedOpacity() / 255));
    }
    renderer->drawQuad(nullptr, BlendFunc::normal(), quad);
}

std::string LayerGradient::description() const
{
    return "<LayerGradient | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace engine
