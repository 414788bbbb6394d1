/*
 * Shows its target node whenever it is updated, ignoring the time, and names Hide as its reverse.
 */
#include "actions/Show.h"

#include "actions/Hide.h"
#include "scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) { _target->setVisible(true); }

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace engine
