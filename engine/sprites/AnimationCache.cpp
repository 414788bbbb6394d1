/*
 * Keeps animations by name in one process-wide map, which holds a reference to what it stores.
 */
#include "sprites/AnimationCache.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A name already in use gets the new animation; a null one leaves the existing entry alone.
    if (animation) _animations[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    _animations.erase(name);
}

}  // namespace engine
