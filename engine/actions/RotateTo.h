#pragma once
#include "actions/Action.h"

namespace engine {

// Turns the node to an angle in degrees the short way round: the start is
// taken modulo 360 and the turn is at most 180° either way.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(_duration, _end); }

private:
    float _end = 0;
    float _start = 0;
    float _delta = 0;
};

}  // namespace engine
