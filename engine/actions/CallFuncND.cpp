/*
 * Stores a callback together with an opaque pointer and passes both the running node and that
 * pointer when update fires; the pointer is neither read nor freed here, so its owner must keep it
 * valid until the call.
 */
#include "actions/CallFuncND.h"

#include "base/Log.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* data)
{
    return createAutoreleased<CallFuncND>(selectorTarget, selector, data);
}

CallFuncND* CallFuncND::create(const std::function<void(Node*, void*)>& function, void* data)
{
    return createAutoreleased<CallFuncND>(function, data);
}

bool CallFuncND::init(Ref* selectorTarget, SEL_CallFuncND selector, void* data)
{
    if (!selectorTarget || !selector) {
        log("CallFuncND: a selector call needs a target and a selector");
        return false;
    }
    _selectorTarget = selectorTarget;
    _selector = selector;
    // Null data is accepted and reaches the callee as null.
    _data = data;
    return true;
}

bool CallFuncND::init(const std::function<void(Node*, void*)>& function, void* data)
{
    if (!function) {
        log("CallFuncND: no function to call");
        return false;
    }
    _function = function;
    _data = data;
    return true;
}

void CallFuncND::update(float)
{
    // Copies held across the call: the callee may stop the actions that own this one.
    Node* target = _target;
    // Read before the call, like the node, so the arguments do not depend on the action surviving.
    void* data = _data;
    if (_function) {
        auto function = _function;
        function(target, data);
    } else {
        RefPtr<Ref> selectorTarget = _selectorTarget;
        (selectorTarget.get()->*_selector)(target, data);
    }
}

CallFuncND* CallFuncND::clone() const
{
    // The clone shares the same data pointer, so what it points to must also outlast every clone's
    // call.
    return _function ? create(_function, _data) : create(_selectorTarget.get(), _selector, _data);
}

}  // namespace engine
