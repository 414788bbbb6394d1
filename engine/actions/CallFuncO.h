#pragma once
#include <functional>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Calls a function with a counted object: a selector on a target object or a
// std::function. Target and object are both retained while the action lives,
// so an auto-released object handed to a delayed call is still there when the
// call comes.
class CallFuncO : public ActionInstant {
public:
    // Null (and a log line) when the target, the selector or the function is
    // missing; a null object is passed on as null.
    static CallFuncO* create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);
    static CallFuncO* create(const std::function<void(Ref*)>& function, Ref* object);
    bool init(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);
    bool init(const std::function<void(Ref*)>& function, Ref* object);

    Ref* getObject() const { return _object.get(); }
    void update(float t) override;
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override { return clone(); }

private:
    RefPtr<Ref> _selectorTarget;
    SEL_CallFuncO _selector = nullptr;
    std::function<void(Ref*)> _function;
    RefPtr<Ref> _object;
};

}  // namespace engine
