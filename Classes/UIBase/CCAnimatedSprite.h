#pragma once
#include <string>

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "sprites/Sprite.h"

class CCAnimatedSpriteListener;

// A sprite playing named frame animations from a property-list file. The
// owner steps it with tick(dt); it does not schedule itself.
class CCAnimatedSprite : public engine::Sprite {
public:
    // Null when the animation file or its sheet cannot be read.
    static CCAnimatedSprite* createWithAnimationFile(std::string path);
    bool initWithAnimationFile(std::string path);

    // An unknown or empty animation is ignored (a log line), the playing one goes on.
    void playAnimation(const std::string& name) { playAnimation(name, false); }
    void playAnimation(const std::string& name, bool reverse);
    // Out-of-range indices are ignored.
    void setCurAnimationFrame(int index);
    void tick(float dt);

    void setLoop(bool loop) { _isLoop = loop; }
    // Not owned: the listener outlives the sprite or clears itself.
    void setListener(CCAnimatedSpriteListener* listener) { _listener = listener; }

    const std::string& getCurAnimationName() const { return _curAnimationName; }
    int getCurFrameIndex() const { return _curFrameIndex; }
    int getFrameCount() const { return _frameCount; }
    bool isFinished() const { return _isFinished; }
    engine::Dictionary* getAnimations() const { return _animations.get(); }

private:
    bool loadSheet(engine::Dictionary* file, const std::string& path);
    static engine::Array* framesFrom(engine::Array* entries);

    engine::RefPtr<engine::Dictionary> _animations;
    engine::RefPtr<engine::Array> _curFrames;
    std::string _curAnimationName;
    int _curFrameIndex = 0;
    int _frameCount = 0;
    float _elapsed = 0;
    float _curFrameTime = 0;
    bool _isReverse = false;
    bool _isLoop = false;
    bool _isFinished = false;
    CCAnimatedSpriteListener* _listener = nullptr;
};
