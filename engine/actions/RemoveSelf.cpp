/*
 * Detaches the target from its parent on update, passing on the cleanup flag stored by init.
 */
#include "actions/RemoveSelf.h"

#include "scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) { _target->removeFromParentAndCleanup(_cleanup); }

}  // namespace engine
