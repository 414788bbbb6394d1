#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Base of the easing wrappers: runs the inner action over the same duration,
// with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // False (and a log line) when the inner action is null.
    bool initWithAction(ActionInterval* action);
    virtual float easedTime(float t) const = 0;

    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
