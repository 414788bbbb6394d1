/*
 * Plays scene-file timelines on a sprite and keeps a record of the sheets it loaded. The reader
 * path hands over the animation manager during initialisation, and runAnimations then starts
 * timelines on it, at once or through a delayed action. Sheet calls go to SpriteSheetRecord with
 * this sprite's dictionary, which the destructor uses for unloading.
 */
#include "UIBase/AnimSprite.h"

#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"
#include "UIBase/AnimSpriteLoader.h"
#include "UIBase/SpriteSheetRecord.h"

using namespace engine;

AnimSprite* AnimSprite::animSprite(SceneReader* reader)
{
    auto* sprite = new AnimSprite();
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool AnimSprite::initWithReader(SceneReader* reader)
{
    if (reader) setAnimationManager(reader->getAnimationManager());
    return Sprite::init();
}

Node* AnimSprite::animSprite(const char* file, const char*)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    // Registered before reading, so that a root named "AnimSprite" is built by AnimSpriteLoader.
    library->registerNodeLoader("AnimSprite", AnimSpriteLoader::loader());
    SceneReader* reader = SceneReader::create(library);
    return reader ? reader->readNodeGraphFromFile(file ? file : "") : nullptr;
}

AnimSprite::~AnimSprite()
{
    _animationManager = nullptr;
    // Children go before the sheets are unloaded, because they may still be showing textures from
    // them.
    removeAllChildrenWithCleanup(true);
    // The sprite itself must not count as a user of a sheet's texture.
    setTexture(nullptr);
    SpriteSheetRecord::unloadAll(_spriteSheetDict.get());
    _spriteSheetDict = nullptr;
}

void AnimSprite::setSpriteSheetDict(Dictionary* dict)
{
    if (dict == _spriteSheetDict.get()) return;
    _spriteSheetDict = dict;
}

void AnimSprite::runAnimations(const char* name, float delay)
{
    if (!name) return;
    // A zero or negative delay starts the timeline at once and leaves visibility alone; the
    // delayed path also shows the sprite.
    if (delay <= 0) {
        if (_animationManager) _animationManager->runTimeline(name);
        return;
    }
    // The name travels as a String because the callback takes a Ref. The inner cast picks the Ref
    // overload of runAnimations.
    runAction(Sequence::create(
        DelayTime::create(delay),
        CallFuncO::create(this, static_cast<SEL_CallFuncO>(static_cast<void (AnimSprite::*)(Ref*)>(&AnimSprite::runAnimations)),
                          String::create(name))));
}

void AnimSprite::runAnimations(Ref* name)
{
    auto* text = dynamic_cast<String*>(name);
    if (!text) return;
    setVisible(true);
    if (_animationManager) _animationManager->runTimeline(text->getString());
}

const char* AnimSprite::getAnimationName() const
{
    return _animationManager ? _animationManager->getRunningTimelineName() : nullptr;
}

void AnimSprite::setChainedSequence(const char*, const char*) {}

void AnimSprite::trackSpriteSheet(const std::string& name) { SpriteSheetRecord::track(_spriteSheetDict, name); }
void AnimSprite::preloadSpriteSheet(const std::string& name) { SpriteSheetRecord::preload(_spriteSheetDict, name); }
void AnimSprite::unloadSpriteSheet(const std::string& name) { SpriteSheetRecord::unload(_spriteSheetDict.get(), name); }
