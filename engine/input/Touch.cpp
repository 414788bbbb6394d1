/*
 * Records a finger's successive locations, flipping y so that both coordinate systems stay in
 * step.
 */
#include "input/Touch.h"

namespace engine {

Touch* Touch::create(int id)
{
    return createAutoreleased<Touch>(id);
}

void Touch::setTouchInfo(const Vec2& locationInView, float windowHeight)
{
    const Vec2 location(locationInView.x, windowHeight - locationInView.y);
    if (!_started) {
        _started = true;
        // Previous equals current after the first call, so getDelta is zero.
        _startLocation = _previousLocation = location;
        _previousLocationInView = locationInView;
    } else {
        _previousLocation = _location;
        _previousLocationInView = _locationInView;
    }
    _location = location;
    _locationInView = locationInView;
}

}  // namespace engine
