/*
 * Runs one callback with a stored object when the action is updated. Each form of init fills its
 * own fields, and update and clone look at _function to tell which form they hold.
 */
#include "actions/CallFuncO.h"

#include "base/Log.h"

namespace engine {

CallFuncO* CallFuncO::create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object)
{
    return createAutoreleased<CallFuncO>(selectorTarget, selector, object);
}

CallFuncO* CallFuncO::create(const std::function<void(Ref*)>& function, Ref* object)
{
    return createAutoreleased<CallFuncO>(function, object);
}

bool CallFuncO::init(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object)
{
    if (!selectorTarget || !selector) {
        log("CallFuncO: a selector call needs a target and a selector");
        return false;
    }
    _selectorTarget = selectorTarget;
    _selector = selector;
    _object = object;
    return true;
}

bool CallFuncO::init(const std::function<void(Ref*)>& function, Ref* object)
{
    if (!function) {
        log("CallFuncO: no function to call");
        return false;
    }
    _function = function;
    _object = object;
    return true;
}

void CallFuncO::update(float)
{
    // Copies held across the call: the callee may stop the actions that own this one.
    RefPtr<Ref> object = _object;
    if (_function) {
        // The local copy keeps the captured values alive even if the callee destroys this action
        // while it runs.
        auto function = _function;
        function(object.get());
    } else {
        RefPtr<Ref> selectorTarget = _selectorTarget;
        (selectorTarget.get()->*_selector)(object.get());
    }
}

// The copy shares the target and the object instead of duplicating them. reverse uses it too, so
// reversing does not undo the call but makes it again.
CallFuncO* CallFuncO::clone() const
{
    return _function ? create(_function, _object.get()) : create(_selectorTarget.get(), _selector, _object.get());
}

}  // namespace engine
