/*
 * Sets the target's position to the stored one on update; t plays no part.
 */
#include "actions/Place.h"

#include "scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}

void Place::update(float) { _target->setPosition(_position); }

}  // namespace engine
