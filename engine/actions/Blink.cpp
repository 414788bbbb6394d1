/*
 * Derives visibility from progress alone, so skipped frames cannot upset the rhythm, and restores
 * the saved state both at full progress and on an early stop.
 */
#include "actions/Blink.h"

#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned int blinks) { return createAutoreleased<Blink>(duration, blinks); }

bool Blink::init(float duration, unsigned int blinks)
{
    if (blinks == 0) {
        log("Blink: the number of blinks must be at least 1");
        return false;
    }
    _blinks = blinks;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.1 hides the node, t = 0.3 shows it.
    float slice = 1.0f / static_cast<float>(_blinks);
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop()
{
    // The base stop clears _target, so a second stop leaves the node alone.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine
