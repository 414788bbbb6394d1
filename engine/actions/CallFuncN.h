#pragma once
#include <functional>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Calls a function with the node that runs the action: a selector on a target
// object (retained while the action lives) or a std::function.
class CallFuncN : public ActionInstant {
public:
    // Null (and a log line) when the target, the selector or the function is missing.
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(Ref* selectorTarget, SEL_CallFuncN selector);
    bool init(const std::function<void(Node*)>& function);

    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

private:
    RefPtr<Ref> _selectorTarget;
    SEL_CallFuncN _selector = nullptr;
    std::function<void(Node*)> _function;
};

}  // namespace engine
