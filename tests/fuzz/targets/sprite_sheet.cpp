// Sprite-sheet property lists: frames, offsets, rotation and source sizes in
// the sheet formats 0 to 3, onto a small texture. Invariant: the frames a
// sheet adds are all taken away again with the sheet, and no others.
#include "FuzzSupport.h"
#include "base/Dictionary.h"
#include "platform/PropertyList.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    engine::Dictionary* sheet = engine::PropertyList::parseDictionary(fuzz::text(data, size), "fuzz.plist");
    if (!sheet) return 0;
    static engine::Texture2D* texture = [] {  // kept for the whole run
        engine::Texture2D* t = engine::Texture2D::createWithImage(engine::Image::createFilled(64, 64, 1, 2, 3, 255));
        t->retain();
        return t;
    }();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    static engine::SpriteFrame* kept = [] {  // a frame of another sheet, kept for the whole run
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
        frame->retain();
        return frame;
    }();
    cache->addSpriteFrame(kept, "\x01kept");
    const int added = cache->addSpriteFramesWithDictionary(sheet, texture, "fuzz.plist");
    fuzz::require(added < 0 || cache->frameCount() <= 1 + size_t(added), "a sheet adds no more frames than it says");
    cache->removeSpriteFramesFromFile("fuzz.plist");
    fuzz::require(cache->frameCount() == 1 && cache->spriteFrameByName("\x01kept") == kept,
                  "removing the sheet takes its frames away and leaves the others");
    cache->removeSpriteFrames();
    return 0;
}
