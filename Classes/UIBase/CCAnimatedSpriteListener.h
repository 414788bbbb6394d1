#pragma once
#include <string>

class CCAnimatedSprite;

// Told of a frame-animation sprite's frame changes and of its animation's end.
class CCAnimatedSpriteListener {
public:
    virtual ~CCAnimatedSpriteListener() = default;
    virtual void onAnimatedFrameChanged(const std::string& animationName, CCAnimatedSprite* sprite) = 0;
    virtual void onAnimationEnded(const std::string& animationName, CCAnimatedSprite* sprite) = 0;
};
