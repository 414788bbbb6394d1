#pragma once
#include "actions/Action.h"
#include "base/Geometry.h"

namespace engine {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

    void update(float t) override;
    Place* clone() const override { return create(_position); }

private:
    Vec2 _position;
};

}  // namespace engine
