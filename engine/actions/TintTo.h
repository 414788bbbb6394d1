#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

// Tints the node from its colour when the action starts to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(_duration, _to.r, _to.g, _to.b); }

private:
    Color3B _from;
    Color3B _to;
};

}  // namespace engine
