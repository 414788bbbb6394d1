/*
 * Raises a node's opacity in step with progress.
 */
#include "actions/FadeIn.h"

#include "actions/ActionMath.h"
#include "actions/FadeOut.h"
#include "scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

// Needs _target set beforehand; the node's earlier opacity is never read.
void FadeIn::update(float t) { _target->setOpacity(action_math::toByte(255 * t)); }

ActionInterval* FadeIn::reverse() const { return FadeOut::create(_duration); }

}  // namespace engine
