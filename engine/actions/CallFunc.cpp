/*
 * Holds either a selector with its retained object or a std::function, whichever init received,
 * and makes the call from update, which ActionInstant's step runs once with progress 1.
 */
#include "actions/CallFunc.h"

#include "base/Log.h"

namespace engine {

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector)
{
    return createAutoreleased<CallFunc>(selectorTarget, selector);
}

CallFunc* CallFunc::create(const std::function<void()>& function) { return createAutoreleased<CallFunc>(function); }

bool CallFunc::init(Ref* selectorTarget, SEL_CallFunc selector)
{
    // Rejected here because update calls through both without checking them again.
    if (!selectorTarget || !selector) {
        log("CallFunc: a selector call needs a target and a selector");
        return false;
    }
    _selectorTarget = selectorTarget;
    _selector = selector;
    return true;
}

bool CallFunc::init(const std::function<void()>& function)
{
    if (!function) {
        log("CallFunc: no function to call");
        return false;
    }
    _function = function;
    return true;
}

void CallFunc::update(float)
{
    // Copies held across the call: the callee may stop the actions that own this one.
    if (_function) {
        // Destroying the action would destroy _function too, along with its captures, while it is
        // still running.
        auto function = _function;
        function();
    } else {
        RefPtr<Ref> selectorTarget = _selectorTarget;
        (selectorTarget.get()->*_selector)();
    }
}

CallFunc* CallFunc::clone() const
{
    // Whichever form is set goes back through create; a selector clone retains the same object.
    return _function ? create(_function) : create(_selectorTarget.get(), _selector);
}

}  // namespace engine
