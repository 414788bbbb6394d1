/*
 * Ends a counted object's life: the last release deletes it, while autorelease() hands it to the
 * pool and returns it for chaining.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::releaseLast()
{
    if (_referenceCount == 0) {
        log("Ref::release: object %p has no reference left", static_cast<void*>(this));
        return;
    }
    _referenceCount = 0;
    delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
