/*
 * Keeps a counted object alive while something points at it. Construction from a raw pointer or a
 * copy takes a reference of its own, while a move carries the existing one over and leaves the
 * source null, so the count does not change. Raw pointers handed out by get() or the implicit
 * conversion add no reference, so they are borrowed from this holder.
 */
#pragma once
#include <cstddef>
#include <utility>

namespace engine {

// A counted reference held by a member: assigning retains the new object and
// releases the old one; destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : _object(other.get()) { retainObject(); }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(T* object)
    {
        // The new object is retained before the old one is released, because the old one may hold
        // the last other reference to it. Assigning the pointer already held changes nothing.
        if (object != _object) {
            T* old = _object;
            _object = object;
            retainObject();
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = _object;
            _object = other._object;
            other._object = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }
    void reset() { *this = nullptr; }

private:
    void retainObject() { if (_object) _object->retain(); }
    void releaseObject()
    {
        // The member is cleared first, so code run by the object's destructor finds null here.
        T* old = _object;
        _object = nullptr;
        if (old) old->release();
    }

    T* _object = nullptr;
};

}  // namespace engine
