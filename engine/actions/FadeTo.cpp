/*
 * Blends the opacity between a value saved at start and the stored goal, so startWithTarget has to
 * run before update.
 */
#include "actions/FadeTo.h"

#include "actions/ActionMath.h"
#include "scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read again at each start, so a repeated run begins from the current opacity.
    _from = target->getOpacity();
}

void FadeTo::update(float t) { _target->setOpacity(action_math::toByte(action_math::lerp(_from, _to, t))); }

}  // namespace engine
