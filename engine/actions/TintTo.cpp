/*
 * Blends a node's colour from the one read in startWithTarget to a fixed goal set by init, so a
 * repeated start blends from the colour of that moment.
 */
#include "actions/TintTo.h"

#include "actions/ActionMath.h"
#include "scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return createAutoreleased<TintTo>(duration, red, green, blue);
}

bool TintTo::init(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    _to = Color3B(red, green, blue);
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    using action_math::lerp;
    using action_math::toByte;
    // Each channel is blended on its own: red from 100 to 200 is 150 at t = 0.5.
    _target->setColor(Color3B(toByte(lerp(_from.r, _to.r, t)), toByte(lerp(_from.g, _to.g, t)),
                              toByte(lerp(_from.b, _to.b, t))));
}

}  // namespace engine
