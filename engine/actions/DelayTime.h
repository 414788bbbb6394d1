#pragma once
#include "actions/Action.h"

namespace engine {

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float) override {}
    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return clone(); }
};

}  // namespace engine
