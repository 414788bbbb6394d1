#pragma once
#include <cstdint>

#include "actions/Action.h"

namespace engine {

// Fades the node from its opacity when the action starts to an opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(_duration, _to); }

private:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

}  // namespace engine
