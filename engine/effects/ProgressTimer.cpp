/*
 * Draws the part of a sprite that a percentage uncovers, borrowing the sprite's texture, region,
 * flips and blend function without visiting the sprite itself. The shape is worked out in a unit
 * square and scaled to the content size at draw time. A bar takes one rectangle from
 * visibleUnitRect, while a pie takes an outline from radialOutline that draw cuts into triangles.
 * The setters clamp their input to the ranges this geometry relies on.
 */
#include "effects/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) return static_cast<ProgressTimer*>(timer->autorelease());
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _percentage = 0;
    _type = Type::Radial;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1, 1);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // Null is ignored and the former sprite stays. The size is copied at this moment, so a sprite
    // resized later has to be set again to be followed.
    if (!sprite) return;
    _sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage)
{
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    _barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressTimer::visibleUnitRect() const
{
    const float alpha = _percentage / 100.0f;
    // Half the shown extent per axis; an axis that does not change is shown whole.
    const Vec2 half((1 - _barChangeRate.x + alpha * _barChangeRate.x) / 2,
                    (1 - _barChangeRate.y + alpha * _barChangeRate.y) / 2);
    // With midpoint (0, 0.5), rate (1, 0) and 25 percent, half is (0.125, 0.5). On x the span
    // -0.125..0.125 slides to 0..0.25, and y stays 0..1. As no span is wider than 1, a slide away
    // from one edge cannot overrun the other.
    Vec2 low = _midpoint - half, high = _midpoint + half;
    // Keep the shown part inside the sprite by sliding it, as a bar fixed at an edge grows from that edge.
    if (low.x < 0) { high.x -= low.x; low.x = 0; }
    if (high.x > 1) { low.x -= high.x - 1; high.x = 1; }
    if (low.y < 0) { high.y -= low.y; low.y = 0; }
    if (high.y > 1) { low.y -= high.y - 1; high.y = 1; }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Where a ray from `from` (inside the unit square) at `angle` clockwise from
// straight up leaves the square.
Vec2 rimPoint(const Vec2& from, float angle, float direction)
{
    // Sine goes to x and cosine to y because the angle starts at straight up; a direction of -1
    // mirrors the ray for a reversed sweep.
    const Vec2 ray(direction * std::sin(angle), std::cos(angle));
    // The smallest distance to a side the ray heads for wins. Components near zero are skipped, as
    // dividing by them would give huge or undefined distances. From the centre at 45 degrees both
    // sides are about 0.707 away, giving (1, 1).
    float reach = 1e9f;
    if (ray.x > 1e-6f) reach = std::min(reach, (1 - from.x) / ray.x);
    if (ray.x < -1e-6f) reach = std::min(reach, -from.x / ray.x);
    if (ray.y > 1e-6f) reach = std::min(reach, (1 - from.y) / ray.y);
    if (ray.y < -1e-6f) reach = std::min(reach, -from.y / ray.y);
    // Clamping removes rounding error that could put the point just outside the square.
    return Vec2(std::clamp(from.x + ray.x * reach, 0.0f, 1.0f), std::clamp(from.y + ray.y * reach, 0.0f, 1.0f));
}
}  // namespace

std::vector<Vec2> ProgressTimer::radialOutline() const
{
    const float swept = _percentage / 100 * kTwoPi;
    const float direction = _reverse ? -1.0f : 1.0f;
    std::vector<float> angles{0};
    // The corners the sweep passes, so the pie follows the square's rim.
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    std::vector<float> cornerAngles;
    for (const Vec2& corner : corners) {
        // The swapped arguments measure from straight up, and the direction factor mirrors x as
        // rimPoint does, so both agree on what an angle means. Negative results are then moved
        // into 0..2 pi.
        float angle = std::atan2(direction * (corner.x - _midpoint.x), corner.y - _midpoint.y);
        if (angle < 0) angle += kTwoPi;
        // The bounds are strict because the start and the swept angle are added separately.
        if (angle > 0 && angle < swept) cornerAngles.push_back(angle);
    }
    // The fan needs rising angles, and a reversed sweep meets the corners in the opposite order.
    // At 25 percent from the centre the outline is the midpoint, (0.5, 1), (1, 1) and (1, 0.5).
    std::sort(cornerAngles.begin(), cornerAngles.end());
    angles.insert(angles.end(), cornerAngles.begin(), cornerAngles.end());
    angles.push_back(swept);
    std::vector<Vec2> outline{_midpoint};
    for (float angle : angles) outline.push_back(rimPoint(_midpoint, angle, direction));
    return outline;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
    if (!texture || _percentage <= 0) return;
    const TextureRegion region(*texture, _sprite->getTextureRect(), _sprite->isTextureRectRotated(), _sprite->isFlipX(),
                               _sprite->isFlipY());
    const Size size = getContentSize();
    if (_type == Type::Bar) {
        const Rect unit = visibleUnitRect();
        const Rect area(unit.origin.x * size.width, unit.origin.y * size.height, unit.size.width * size.width,
                        unit.size.height * size.height);
        Vertex quad[4];
        makeQuad(quad, nodeToWorld, area, &region, unit, getDisplayedColor(), getDisplayedOpacity());
        renderer->drawQuad(texture, _sprite->getBlendFunc(), quad);
        return;
    }
    const std::vector<Vec2> outline = radialOutline();
    std::vector<Vertex> triangles;
    auto vertexAt = [&](const Vec2& unit) {
        return makeVertex(nodeToWorld, Vec2(unit.x * size.width, unit.y * size.height), region.at(unit.x, unit.y),
                          getDisplayedColor(), getDisplayedOpacity());
    };
    // Each triangle joins the midpoint to two neighbouring rim points, so an outline of four
    // points gives two triangles.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.push_back(vertexAt(outline[0]));
        triangles.push_back(vertexAt(outline[i]));
        triangles.push_back(vertexAt(outline[i + 1]));
    }
    renderer->drawTriangles(texture, _sprite->getBlendFunc(), triangles.data(), triangles.size());
}

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    // Drawing uses this node's own colour; passing it on keeps the sprite in step, and setOpacity
    // does the same.
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

}  // namespace engine
