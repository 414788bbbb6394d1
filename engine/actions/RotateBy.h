#pragma once
#include "actions/Action.h"

namespace engine {

// Turns the node by an angle in degrees (clockwise), from its rotation when
// the action starts; turns of more than 360° keep counting.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(_duration, _delta); }
    RotateBy* reverse() const override { return create(_duration, -_delta); }

private:
    float _delta = 0;
    float _start = 0;
};

}  // namespace engine
