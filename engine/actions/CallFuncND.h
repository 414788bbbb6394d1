#pragma once
#include <functional>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Calls a function with the node that runs the action and a data pointer: a
// selector on a target object (retained while the action lives) or a
// std::function. The data is passed as given and not owned; a counted object
// that must outlive the wait belongs in CallFuncO, which retains it.
class CallFuncND : public ActionInstant {
public:
    // Null (and a log line) when the target, the selector or the function is missing.
    static CallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* data);
    static CallFuncND* create(const std::function<void(Node*, void*)>& function, void* data);
    bool init(Ref* selectorTarget, SEL_CallFuncND selector, void* data);
    bool init(const std::function<void(Node*, void*)>& function, void* data);

    void* getData() const { return _data; }
    void update(float t) override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }

private:
    RefPtr<Ref> _selectorTarget;
    SEL_CallFuncND _selector = nullptr;
    std::function<void(Node*, void*)> _function;
    void* _data = nullptr;  // not owned
};

}  // namespace engine
