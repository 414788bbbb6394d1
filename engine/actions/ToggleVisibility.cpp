/*
 * Inverts the target's current visibility on each update, so a second update would undo the first.
 */
#include "actions/ToggleVisibility.h"

#include "scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float) { _target->setVisible(!_target->isVisible()); }

}  // namespace engine
