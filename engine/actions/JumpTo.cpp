/*
 * Turns a goal position into the distance that JumpBy travels, which is known only once the action
 * starts.
 */
#include "actions/JumpTo.h"

#include "scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps)
{
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, unsigned int jumps)
{
    _end = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs the _start saved by the base call: from (10, 0) to (50, 20) gives (40, 20).
    _delta = _end - _start;
}

}  // namespace engine
