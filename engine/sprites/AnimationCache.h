#pragma once
#include <map>
#include <string>

#include "base/RefPtr.h"
#include "sprites/Animation.h"

namespace engine {

// Named animations shared between screens.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has the name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations() { _animations.clear(); }

private:
    std::map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
