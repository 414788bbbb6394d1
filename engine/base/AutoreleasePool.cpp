/*
 * Queues owed releases in one shared pool and pays them in rounds until none remain.
 */
#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    // Duplicates stay: two entries mean two releases.
    _objects.push_back(object);
}

void AutoreleasePool::clear()
{
    while (!_objects.empty()) {
        std::vector<Ref*> draining;
        // Swapped out first, since a destructor that autoreleases would grow _objects and
        // invalidate the loop's iterators.
        draining.swap(_objects);
        for (Ref* object : draining) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
