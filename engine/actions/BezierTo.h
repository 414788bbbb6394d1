#pragma once
#include "actions/BezierBy.h"

namespace engine {

// Moves the node along a cubic Bézier path to an end point, with both control
// points and the end given in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(_duration, _absolute); }
    BezierTo* reverse() const override { return nullptr; }

private:
    BezierConfig _absolute;
};

}  // namespace engine
