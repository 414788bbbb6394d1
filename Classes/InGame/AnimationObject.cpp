/*
 * Builds the record and stores the point and flag by value, independent of the caller's.
 */
#include "InGame/AnimationObject.h"

animationObject* animationObject::create(const engine::Vec2& point, bool flag)
{
    return engine::createAutoreleased<animationObject>(point, flag);
}

bool animationObject::init(const engine::Vec2& point, bool flag)
{
    _point = point;
    _flag = flag;
    return true;
}
