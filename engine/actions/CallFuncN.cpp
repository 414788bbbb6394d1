/*
 * Makes one call per update and hands over the node the action runs on, through a selector or a
 * std::function; init makes sure that one of the two forms is complete before update relies on it.
 */
#include "actions/CallFuncN.h"

#include "base/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector)
{
    return createAutoreleased<CallFuncN>(selectorTarget, selector);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(Ref* selectorTarget, SEL_CallFuncN selector)
{
    if (!selectorTarget || !selector) {
        log("CallFuncN: a selector call needs a target and a selector");
        return false;
    }
    _selectorTarget = selectorTarget;
    _selector = selector;
    return true;
}

bool CallFuncN::init(const std::function<void(Node*)>& function)
{
    if (!function) {
        log("CallFuncN: no function to call");
        return false;
    }
    _function = function;
    return true;
}

void CallFuncN::update(float)
{
    // Copies held across the call: the callee may stop the actions that own this one.
    Node* target = _target;
    // The node was read into a local first because stop sets _target to null. It is a bare
    // pointer; during a managed step, ActionManager's stepElement holds the reference.
    if (_function) {
        auto function = _function;
        function(target);
    } else {
        RefPtr<Ref> selectorTarget = _selectorTarget;
        (selectorTarget.get()->*_selector)(target);
    }
}

CallFuncN* CallFuncN::clone() const
{
    // The clone copies the call but not the node, which it gets from its own startWithTarget.
    return _function ? create(_function) : create(_selectorTarget.get(), _selector);
}

}  // namespace engine
