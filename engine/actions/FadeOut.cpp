/*
 * Lowers the target's opacity linearly from 255 as t goes from 0 to 1; the reverse is a FadeIn of
 * equal duration.
 */
#include "actions/FadeOut.h"

#include "actions/ActionMath.h"
#include "actions/FadeIn.h"
#include "scene/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

void FadeOut::update(float t) { _target->setOpacity(action_math::toByte(255 * (1 - t))); }

ActionInterval* FadeOut::reverse() const { return FadeIn::create(_duration); }

}  // namespace engine
