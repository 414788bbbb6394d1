/*
 * Initialises a root node from the Director's window size, read once in init; a failed Node::init
 * returns false before any of it is set.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::description() const
{
    return "<Scene | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace engine
