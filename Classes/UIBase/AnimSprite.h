#pragma once
#include <string>

#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"

namespace engine {
class Dictionary;
class SceneReader;
}  // namespace engine

// The base of the game's animated sprites: a scene file's timelines, now or
// later, and the same sprite-sheet record as the screens.
class AnimSprite : public engine::Sprite {
public:
    static AnimSprite* animSprite(engine::SceneReader* reader);
    // Reads a scene file whose root is an AnimSprite; the second text is ignored.
    static engine::Node* animSprite(const char* file, const char* second);
    AnimSprite() = default;
    ~AnimSprite() override;

    virtual engine::Dictionary* getSpriteSheetDict() const { return _spriteSheetDict.get(); }
    virtual void setSpriteSheetDict(engine::Dictionary* dict);

    void setAnimationManager(engine::AnimationManager* manager) { _animationManager = manager; }
    engine::AnimationManager* getAnimationManager() const { return _animationManager.get(); }
    virtual void runAnimations(const char* name, float delay);
    void runAnimations(engine::Ref* name);
    const char* getAnimationName() const;
    void setChainedSequence(const char* name, const char* next);

    void trackSpriteSheet(const std::string& name);
    void preloadSpriteSheet(const std::string& name);
    void unloadSpriteSheet(const std::string& name);

    // The creator every scene-file sprite class shares: a new T with the
    // reader's animation manager, initialised, auto-released; null when its
    // initialisation fails.
    template <class T>
    static T* createWithReader(engine::SceneReader* reader)
    {
        T* sprite = new T();
        if (!sprite->initWithReader(reader)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }

protected:
    // Takes the reader's animation manager, then the plain sprite set-up.
    bool initWithReader(engine::SceneReader* reader);

private:
    engine::RefPtr<engine::AnimationManager> _animationManager;
    engine::RefPtr<engine::Dictionary> _spriteSheetDict;
};
