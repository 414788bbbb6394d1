#pragma once
#include "actions/Action.h"

namespace engine {

// Blinks the node a number of times over the duration: each blink is hidden
// for the first half of its slice and shown for the second. When the action
// stops, the node's visibility from before the start comes back.
class Blink : public ActionInterval {
public:
    // Null (and a log line) for 0 blinks.
    static Blink* create(float duration, unsigned int blinks);
    bool init(float duration, unsigned int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(_duration, _blinks); }
    Blink* reverse() const override { return clone(); }

private:
    unsigned int _blinks = 1;
    bool _originalVisible = true;
};

}  // namespace engine
