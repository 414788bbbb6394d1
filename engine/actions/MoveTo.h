#pragma once
#include "actions/MoveBy.h"

namespace engine {

// Moves the node to a position, from wherever it is when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(_duration, _end); }
    // A move to a point has no reverse.
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 _end;
};

}  // namespace engine
