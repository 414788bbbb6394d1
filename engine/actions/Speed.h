#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an interval action faster (speed > 1) or slower (< 1): each frame's
// time is multiplied by the speed before the inner action sees it.
class Speed : public Action {
public:
    // Null (and a log line) when the action is null.
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);

    bool isDone() const override { return _inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override { return create(_inner->clone(), _speed); }
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    // Takes effect from the next frame.
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
    float _speed = 1;
};

}  // namespace engine
