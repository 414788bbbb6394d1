#pragma once
#include "actions/Action.h"

namespace engine {

// Scales the node to a uniform scale or to separate x and y scales, from its
// scales when the action starts.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scale) { return init(duration, scale, scale); }
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }

protected:
    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
};

}  // namespace engine
