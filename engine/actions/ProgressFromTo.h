#pragma once
#include "actions/Action.h"

namespace engine {

class ProgressTarget;

// Runs a progress target's percentage from one value to another. On a node
// that is no progress target the action logs when it starts and changes nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(_duration, _from, _to); }
    ProgressFromTo* reverse() const override { return create(_duration, _to, _from); }

protected:
    float _from = 0;
    float _to = 100;
    ProgressTarget* _progress = nullptr;  // not owned: the target node itself
};

}  // namespace engine
