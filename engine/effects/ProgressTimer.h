#pragma once
#include <vector>

#include "actions/ProgressTarget.h"
#include "base/RefPtr.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage (0 to 100): as a bar growing from
// the midpoint along the axes whose change rate is 1, or as a pie growing
// clockwise around the midpoint. The progress actions drive its percentage.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }
    // Where the bar or pie grows from, in the sprite's unit square (0..1 each).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // 1 on an axis: the bar grows along it; 0: the axis is shown whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Bar type: the shown part of the sprite, in the unit square.
    Rect visibleUnitRect() const;
    // Radial type: the swept angle in degrees, clockwise from twelve o'clock.
    float sweptDegrees() const { return _percentage * 3.6f; }

    // The shown part of the sprite's picture: one quad for a bar, a fan of
    // triangles around the midpoint for a pie.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

private:
    // The pie's outline in the unit square: the midpoint, then the rim from
    // twelve o'clock round to the swept angle.
    std::vector<Vec2> radialOutline() const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
};

}  // namespace engine
