#pragma once
#include "actions/Action.h"
#include "actions/BezierConfig.h"

namespace engine {

// Moves the node along a cubic Bézier path whose control points and end are
// given relative to its position when the action starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(_duration, _config); }
    // The same curve travelled backwards.
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;  // relative to _start while running
    Vec2 _start;
};

}  // namespace engine
