#pragma once
#include <climits>
#include <vector>

#include "base/Ref.h"

namespace engine {

// An ordered list of counted objects; it retains what it holds.
// Index errors are logged and answer null or change nothing.
class Array : public Ref {
public:
    static constexpr unsigned int NOT_FOUND = UINT_MAX;

    static Array* create();
    static Array* createWithCapacity(unsigned int capacity);
    // Elements from a null-terminated argument list.
    static Array* createWithObjects(Ref* first, ...);
    ~Array() override;

    unsigned int count() const { return static_cast<unsigned int>(_objects.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(_objects.capacity()); }
    Ref* objectAtIndex(unsigned int index) const;
    Ref* lastObject() const;
    unsigned int indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, unsigned int index);
    void setObject(Ref* object, unsigned int index);
    void removeObject(Ref* object);
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    virtual void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int first, unsigned int second);
    void reverseObjects();

    // A new auto-released array; value objects (String, numbers, Array,
    // Dictionary) are copied deeply, other objects are shared.
    Array* copy() const;

    std::vector<Ref*>::const_iterator begin() const { return _objects.begin(); }
    std::vector<Ref*>::const_iterator end() const { return _objects.end(); }
    const std::vector<Ref*>& data() const { return _objects; }

protected:
    Array() = default;

private:
    std::vector<Ref*> _objects;
};

// A copy of a value object, or the object itself (shared) when it is not one.
Ref* copyValue(Ref* object);

}  // namespace engine
