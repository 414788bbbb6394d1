#pragma once

class CCMWSprite;

// Told of a clip sprite's frame changes and of its animation's end.
class CCMWSpriteListener {
public:
    virtual ~CCMWSpriteListener() = default;
    virtual void onMWFrameChanged(CCMWSprite* sprite, int animationIndex) = 0;
    virtual void onMWAnimationEnded(CCMWSprite* sprite, int animationIndex) = 0;
};
