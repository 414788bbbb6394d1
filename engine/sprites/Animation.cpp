/*
 * Builds the frame list that an animation plays, from frame pointers or from names in the frame
 * cache. Both routes go through addSpriteFrame, which holds a reference to what it stores.
 */
#include "sprites/Animation.h"

#include "base/Log.h"
#include "sprites/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null frames are skipped and take no time: three pointers with one null at 0.1 give a run of
    // 0.2 seconds.
    if (frame) _frames.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log("Animation: no sprite frame named %s", name.c_str());
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

}  // namespace engine
