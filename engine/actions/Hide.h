#pragma once
#include "actions/Action.h"

namespace engine {

// Hides the node at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

}  // namespace engine
