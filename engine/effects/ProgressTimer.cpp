#include "effects/ProgressTimer.h"

#include <algorithm>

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
    Vec2 low = _midpoint - half, high = _midpoint + half;
    // Keep the shown part inside the sprite by sliding it, as a bar fixed at an edge grows from that edge.
    if (low.x < 0) { high.x -= low.x; low.x = 0; }
    if (high.x > 1) { low.x -= high.x - 1; high.x = 1; }
    if (low.y < 0) { high.y -= low.y; low.y = 0; }
    if (high.y > 1) { low.y -= high.y - 1; high.y = 1; }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

}  // namespace engine
