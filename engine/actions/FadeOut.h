#pragma once
#include "actions/Action.h"

namespace engine {

// Fades the node out: opacity 255 × (1 − t), from fully opaque whatever the
// opacity was.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float t) override;
    FadeOut* clone() const override { return create(_duration); }
    ActionInterval* reverse() const override;
};

}  // namespace engine
