/*
 * Shifts a node's colour by signed channel amounts, always working from the colour read in
 * startWithTarget, which must therefore run before update.
 */
#include "actions/TintBy.h"

#include "actions/ActionMath.h"
#include "scene/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    using action_math::toByte;
    // Computing from _from rather than the current colour keeps rounding from adding up. Red 100
    // with a delta of -40 is 80 at t = 0.5.
    _target->setColor(Color3B(toByte(_from.r + _deltaR * t), toByte(_from.g + _deltaG * t),
                              toByte(_from.b + _deltaB * t)));
}

TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts back.
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

}  // namespace engine
