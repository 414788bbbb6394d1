#pragma once
#include <functional>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Calls a function without arguments: a selector on a target object (retained
// while the action lives) or a std::function.
class CallFunc : public ActionInstant {
public:
    // Null (and a log line) when the target, the selector or the function is missing.
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    static CallFunc* create(const std::function<void()>& function);
    bool init(Ref* selectorTarget, SEL_CallFunc selector);
    bool init(const std::function<void()>& function);

    void update(float t) override;
    CallFunc* clone() const override;
    // The same call: a reversed sequence still makes it.
    CallFunc* reverse() const override { return clone(); }

private:
    RefPtr<Ref> _selectorTarget;
    SEL_CallFunc _selector = nullptr;
    std::function<void()> _function;
};

}  // namespace engine
