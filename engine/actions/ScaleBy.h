#pragma once
#include "actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scales by factors (uniform or per axis), taken
// relative to its scales when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factor) { return init(duration, factor, factor); }
    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(_duration, _factorX, _factorY); }
    // Divides by the factors; null when a factor is 0 (a scale to 0 cannot be undone).
    ScaleBy* reverse() const override;

private:
    float _factorX = 1, _factorY = 1;
};

}  // namespace engine
