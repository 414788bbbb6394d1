// Sprite-sheet property lists: frames, offsets, rotation and source sizes in
// the sheet formats 0 to 3, onto a small texture.
#include "FuzzSupport.h"
#include "base/Dictionary.h"
#include "platform/PropertyList.h"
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
    cache->addSpriteFramesWithDictionary(sheet, texture, "fuzz.plist");
    cache->removeSpriteFramesFromFile("fuzz.plist");
    cache->removeSpriteFrames();
    return 0;
}
