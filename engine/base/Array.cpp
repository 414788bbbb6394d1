/*
 * Stores raw pointers in a vector and owns one reference for each slot, so an object added twice
 * is retained twice. Adding retains before the pointer is stored; removing takes the pointer out
 * before releasing it, because a release may destroy the object and run code that comes back to
 * this array. Bad indexes and null objects are checked before anything changes. The create
 * functions return auto-released arrays, which a caller must retain to keep.
 */
#include "base/Array.h"

#include <algorithm>
#include <cstdarg>

#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"

namespace engine {

Array* Array::create()
{
    Array* array = new Array();
    array->autorelease();
    return array;
}

Array* Array::createWithCapacity(unsigned int capacity)
{
    Array* array = create();
    // Only room is reserved: count() is still 0, so indexes below the capacity are not yet valid.
    array->_objects.reserve(capacity);
    return array;
}

Array* Array::createWithObjects(Ref* first, ...)
{
    Array* array = create();
    va_list args;
    va_start(args, first);
    // The null pointer is the only end mark, so a list without one would read past the arguments.
    // A null first gives an empty array.
    for (Ref* object = first; object; object = va_arg(args, Ref*)) array->addObject(object);
    va_end(args);
    return array;
}

Array::~Array()
{
    // In a destructor the virtual call runs Array's own version, not a subclass's override.
    removeAllObjects();
}

Ref* Array::objectAtIndex(unsigned int index) const
{
    if (index >= _objects.size()) {
        log("Array::objectAtIndex: index %u out of range (count %u)", index, count());
        return nullptr;
    }
    return _objects[index];
}

Ref* Array::lastObject() const
{
    return _objects.empty() ? nullptr : _objects.back();
}

unsigned int Array::indexOfObject(const Ref* object) const
{
    // Compares addresses, not contents: two String objects with equal text are different here. The
    // first match wins.
    auto it = std::find(_objects.begin(), _objects.end(), object);
    return it == _objects.end() ? NOT_FOUND : static_cast<unsigned int>(it - _objects.begin());
}

bool Array::containsObject(const Ref* object) const
{
    return indexOfObject(object) != NOT_FOUND;
}

void Array::addObject(Ref* object)
{
    if (!object) {
        log("Array::addObject: null object ignored");
        return;
    }
    object->retain();
    _objects.push_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other) return;
    std::vector<Ref*> items = other->_objects;  // other may be this array
    for (Ref* object : items) addObject(object);
}

void Array::insertObject(Ref* object, unsigned int index)
{
    // An index equal to the count is allowed and appends; setObject refuses it, having no slot to
    // replace.
    if (!object || index > _objects.size()) {
        log("Array::insertObject: bad object or index %u (count %u)", index, count());
        return;
    }
    object->retain();
    _objects.insert(_objects.begin() + index, object);
}

void Array::setObject(Ref* object, unsigned int index)
{
    if (!object || index >= _objects.size()) {
        log("Array::setObject: bad object or index %u (count %u)", index, count());
        return;
    }
    // Retaining first matters when the slot already holds this object: with one reference the
    // count goes 1, 2, 1, whereas releasing first would destroy it.
    object->retain();
    Ref* old = _objects[index];
    _objects[index] = object;
    old->release();
}

void Array::removeObject(Ref* object)
{
    unsigned int index = indexOfObject(object);
    // Takes out just the first occurrence; an object not in the array is ignored without a log
    // line.
    if (index != NOT_FOUND) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(unsigned int index)
{
    if (index >= _objects.size()) {
        log("Array::removeObjectAtIndex: index %u out of range (count %u)", index, count());
        return;
    }
    Ref* object = _objects[index];
    _objects.erase(_objects.begin() + index);
    object->release();
}

void Array::removeLastObject()
{
    // The check keeps count() - 1 from wrapping round to the largest unsigned value on an empty
    // array.
    if (!_objects.empty()) removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects()
{
    std::vector<Ref*> old;
    // After the swap the array is already empty, so a destructor run by the releases sees no
    // half-released entries and may even add objects.
    old.swap(_objects);
    for (Ref* object : old) object->release();
}

void Array::exchangeObjectAtIndex(unsigned int first, unsigned int second)
{
    if (first >= _objects.size() || second >= _objects.size()) {
        log("Array::exchangeObjectAtIndex: index %u or %u out of range (count %u)", first, second, count());
        return;
    }
    std::swap(_objects[first], _objects[second]);
}

void Array::reverseObjects()
{
    std::reverse(_objects.begin(), _objects.end());
}

Array* Array::copy() const
{
    Array* result = createWithCapacity(count());
    for (Ref* object : _objects) result->addObject(copyValue(object));
    return result;
}

Ref* copyValue(Ref* object)
{
    // dynamic_cast gives null for a null object, so null falls through the tests and is returned
    // as it is.
    if (auto* s = dynamic_cast<String*>(object)) return s->copy();
    if (auto* i = dynamic_cast<Integer*>(object)) return i->copy();
    if (auto* f = dynamic_cast<Float*>(object)) return f->copy();
    if (auto* d = dynamic_cast<Double*>(object)) return d->copy();
    if (auto* b = dynamic_cast<Bool*>(object)) return b->copy();
    if (auto* a = dynamic_cast<Array*>(object)) return a->copy();
    if (auto* dict = dynamic_cast<Dictionary*>(object)) return dict->copy();
    return object;
}

}  // namespace engine
