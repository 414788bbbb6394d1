/*
 * Loads named frame lists from a property list and steps through one of them as its owner calls
 * tick. Initialisation loads the sheet into the shared caches and turns the entries into
 * CCAnimatedSpriteFrame arrays. playAnimation selects an array and shows its first frame through
 * setCurAnimationFrame, which tick also uses to move on. The listener is called synchronously from
 * inside these steps.
 */
#include "UIBase/CCAnimatedSprite.h"

#include "UIBase/CCAnimatedSpriteFrame.h"
#include "UIBase/CCAnimatedSpriteListener.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace {

// Accepts a number stored as text or as a numeric object; a missing key or another type gives 0.
float numberFrom(engine::Ref* value)
{
    if (auto* text = dynamic_cast<engine::String*>(value)) return text->floatValue();
    if (auto* f = dynamic_cast<engine::Float*>(value)) return f->getValue();
    if (auto* d = dynamic_cast<engine::Double*>(value)) return static_cast<float>(d->getValue());
    if (auto* i = dynamic_cast<engine::Integer*>(value)) return static_cast<float>(i->getValue());
    return 0;
}

bool flagFrom(engine::Ref* value)
{
    if (auto* b = dynamic_cast<engine::Bool*>(value)) return b->getValue();
    if (auto* text = dynamic_cast<engine::String*>(value)) return text->boolValue();
    return false;
}

}  // namespace

CCAnimatedSprite* CCAnimatedSprite::createWithAnimationFile(std::string path)
{
    auto* sprite = new CCAnimatedSprite();
    if (sprite->initWithAnimationFile(std::move(path))) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool CCAnimatedSprite::loadSheet(engine::Dictionary* file, const std::string& path)
{
    const std::string image = file->valueForKey("FrameImageSource")->getCString();
    const std::string sheet = file->valueForKey("FrameDataSource")->getCString();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image);
    // The frames go into the shared cache under their names, which is how setCurAnimationFrame
    // finds them later.
    if (texture == nullptr ||
        !engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            engine::FileUtils::getInstance()->fullPathForFilename(sheet), texture)) {
        engine::log("CCAnimatedSprite: cannot load the sheet of %s", path.c_str());
        return false;
    }
    return true;
}

engine::Array* CCAnimatedSprite::framesFrom(engine::Array* entries)
{
    engine::Array* frames = engine::Array::create();
    for (unsigned int i = 0; entries && i < entries->count(); ++i) {
        auto* entry = dynamic_cast<engine::Dictionary*>(entries->objectAtIndex(i));
        // Entries that are not dictionaries are dropped, so later frames move down: with a bad
        // entry 1 of 3, entry 2 becomes frame 1.
        if (entry == nullptr) continue;
        CCAnimatedSpriteFrame* frame = CCAnimatedSpriteFrame::create();
        frame->_frameName = engine::String::create(entry->valueForKey("FrameName")->getCString());
        frame->_time = numberFrom(entry->objectForKey("Time"));
        frame->_flipX = flagFrom(entry->objectForKey("FlipX"));
        frame->_flipY = flagFrom(entry->objectForKey("FlipY"));
        frames->addObject(frame);
    }
    return frames;
}

bool CCAnimatedSprite::initWithAnimationFile(std::string path)
{
    if (!Sprite::init()) return false;
    engine::RefPtr<engine::Dictionary> file(engine::FileUtils::getInstance()->createDictionaryWithContentsOfFile(path));
    if (!file || !loadSheet(file.get(), path)) return false;

    _animations = engine::Dictionary::create();
    auto* entries = dynamic_cast<engine::Dictionary*>(file->objectForKey("Animations"));
    // A value that is not an array still gets its name, with an empty frame list that
    // playAnimation refuses.
    for (const std::string& name : entries ? entries->textKeys() : std::vector<std::string>{})
        _animations->setObject(framesFrom(dynamic_cast<engine::Array*>(entries->objectForKey(name))), name);

    _curFrames = nullptr;
    _curAnimationName.clear();
    _curFrameIndex = 0;
    _frameCount = 0;
    return true;
}

void CCAnimatedSprite::playAnimation(const std::string& name, bool reverse)
{
    auto* frames = _animations ? dynamic_cast<engine::Array*>(_animations->objectForKey(name)) : nullptr;
    // Checked before the state below changes, so a refused name leaves the current animation
    // running.
    if (frames == nullptr || frames->count() == 0) {
        engine::log("CCAnimatedSprite: no frames to play for animation %s", name.c_str());
        return;
    }
    _curAnimationName = name;
    _curFrames = frames;
    _frameCount = static_cast<int>(frames->count());
    _isReverse = reverse;
    _isFinished = false;
    // Reverse play starts at the end: 4 frames begin at index 3. The fields above must be set
    // first, since this call checks the index against _frameCount and tells the listener the new
    // name.
    setCurAnimationFrame(reverse ? _frameCount - 1 : 0);
}

void CCAnimatedSprite::setCurAnimationFrame(int index)
{
    if (!_curFrames || index < 0 || index >= _frameCount) return;
    _curFrameIndex = index;
    // Time beyond the previous frame's duration is dropped, not carried into this frame.
    _elapsed = 0;
    auto* frame = static_cast<CCAnimatedSpriteFrame*>(_curFrames->objectAtIndex(static_cast<unsigned int>(index)));
    _curFrameTime = frame->_time;
    setDisplayFrameWithName(frame->_frameName->getCString());
    setFlipX(frame->_flipX);
    setFlipY(frame->_flipY);
    if (_listener) _listener->onAnimatedFrameChanged(_curAnimationName, this);
}

void CCAnimatedSprite::tick(float dt)
{
    if (!_curFrames || (_isFinished && !_isLoop)) return;
    // The frame changes on the tick after its time is used up. With a time of 0.5 and steps of
    // 0.25, two ticks add up to 0.5 and the third moves on; a time of 0 lasts one tick.
    if (_elapsed < _curFrameTime) {
        _elapsed += dt;
        return;
    }
    int next = _curFrameIndex + (_isReverse ? -1 : 1);
    // Of 4 frames, forward play steps from 3 to 4 and wraps to 0; reverse play steps from 0 to -1
    // and wraps to 3.
    const bool wrapped = next < 0 || next >= _frameCount;
    if (wrapped) {
        next = _isReverse ? _frameCount - 1 : 0;
        // Without looping, the finished flag keeps the last frame on screen and makes later ticks
        // return early.
        if (!_isLoop) _isFinished = true;
        if (_listener) _listener->onAnimationEnded(_curAnimationName, this);
    }
    if (!_isFinished) setCurAnimationFrame(next);
}
