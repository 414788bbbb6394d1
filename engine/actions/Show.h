#pragma once
#include "actions/Action.h"

namespace engine {

// Makes the node visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

}  // namespace engine
