#pragma once
#include <utility>

namespace engine {

// Base of every counted engine object. A new object starts with one reference
// owned by whoever made it; create() functions hand that reference to the
// auto-release pool, which drops it at the end of the frame.
class Ref {
public:
    virtual ~Ref();

    // Inline: every counted pointer of the engine passes through these.
    void retain() { ++_referenceCount; }
    // Drops one reference; the object is destroyed when none is left.
    // Releasing an object that has no reference left is logged and ignored.
    void release()
    {
        if (_referenceCount > 1) {
            --_referenceCount;
            return;
        }
        releaseLast();
    }
    // Hands one reference to the current auto-release pool.
    Ref* autorelease();
    unsigned int retainCount() const { return _referenceCount; }

protected:
    Ref() = default;
    // A copy is a new object with its own single reference.
    Ref(const Ref&) : _referenceCount(1) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    void releaseLast();

    unsigned int _referenceCount = 1;
};

// The create() convention: allocate, init(args...), auto-release on success;
// on failure the object is destroyed and null answered.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Selector types: member functions of any Ref subclass, cast with the
// sel_* helpers below, so game code can name "Class::method" as a callback.
class Node;
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

}  // namespace engine

#define sel_schedule(S) static_cast<engine::SEL_SCHEDULE>(&S)
#define sel_callfunc(S) static_cast<engine::SEL_CallFunc>(&S)
#define sel_callfuncN(S) static_cast<engine::SEL_CallFuncN>(&S)
#define sel_callfuncND(S) static_cast<engine::SEL_CallFuncND>(&S)
#define sel_callfuncO(S) static_cast<engine::SEL_CallFuncO>(&S)
#define sel_menu(S) static_cast<engine::SEL_MenuHandler>(&S)
