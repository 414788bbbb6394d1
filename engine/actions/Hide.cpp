/*
 * Makes the target invisible on update, whatever t is, and reverses to a Show.
 */
#include "actions/Hide.h"

#include "actions/Show.h"
#include "scene/Node.h"

namespace engine {

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) { _target->setVisible(false); }

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace engine
