#pragma once
#include "base/Ref.h"

namespace engine {

// Control callbacks carry the control and the event that fired.
using SEL_ControlHandler = void (Ref::*)(Ref*, unsigned int);

// Implemented by the targets of a scene file's callbacks: answers the method
// behind a callback name, or null when it has none of that name.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    virtual SEL_MenuHandler onResolveMenuItemSelector(Ref* target, const char* selectorName) = 0;
    virtual SEL_ControlHandler onResolveControlSelector(Ref* target, const char* selectorName) = 0;
    // Timeline callback keyframes; called with the file's root node.
    virtual SEL_CallFuncN onResolveTimelineCallback(Ref* target, const char* selectorName)
    {
        (void)target;
        (void)selectorName;
        return nullptr;
    }
};

}  // namespace engine
