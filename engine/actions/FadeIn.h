#pragma once
#include "actions/Action.h"

namespace engine {

// Fades the node in: opacity 255 × t, from fully transparent whatever the
// opacity was, so a fade-in is always a full flash.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float t) override;
    FadeIn* clone() const override { return create(_duration); }
    ActionInterval* reverse() const override;
};

}  // namespace engine
