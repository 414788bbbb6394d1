#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

// Moves the node by a distance: position = start + delta × t, the start taken
// when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(_duration, _delta); }
    MoveBy* reverse() const override { return create(_duration, -_delta); }

protected:
    Vec2 _delta;
    Vec2 _start;
};

}  // namespace engine
