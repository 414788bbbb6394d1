#pragma once
#include "actions/ProgressFromTo.h"

namespace engine {

// Runs a progress target's percentage to a value, from its percentage when
// the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);

    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override { return create(_duration, _to); }
    ProgressFromTo* reverse() const override { return nullptr; }
};

}  // namespace engine
