#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

// Moves the node by a distance in a number of parabolic hops of a height,
// relative to its position when the action starts.
class JumpBy : public ActionInterval {
public:
    // Null (and a log line) for 0 jumps.
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);
    bool init(float duration, const Vec2& delta, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(_duration, _delta, _height, _jumps); }
    JumpBy* reverse() const override { return create(_duration, -_delta, _height, _jumps); }

protected:
    Vec2 _delta;
    float _height = 0;
    unsigned int _jumps = 1;
    Vec2 _start;
};

}  // namespace engine
