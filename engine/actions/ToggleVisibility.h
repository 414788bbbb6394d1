#pragma once
#include "actions/Action.h"

namespace engine {

// Flips the node's visibility at once.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return clone(); }
};

}  // namespace engine
