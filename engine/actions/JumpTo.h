#pragma once
#include "actions/JumpBy.h"

namespace engine {

// Jumps the node to a position, from wherever it is when the action starts.
class JumpTo : public JumpBy {
public:
    // Null (and a log line) for 0 jumps.
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);
    bool init(float duration, const Vec2& position, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(_duration, _end, _height, _jumps); }
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 _end;
};

}  // namespace engine
