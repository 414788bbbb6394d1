/*
 * Fills a record describing an animation request and plays nothing itself; init has no failure
 * path.
 */
#include "Battle/EffectObject.h"

effectObject* effectObject::create(animationEffect id, engine::Node* target, engine::Node* layer)
{
    return engine::createAutoreleased<effectObject>(id, target, layer);
}

bool effectObject::init(animationEffect id, engine::Node* target, engine::Node* layer)
{
    _id = id;
    _target = target;
    _layer = layer;
    return true;
}
