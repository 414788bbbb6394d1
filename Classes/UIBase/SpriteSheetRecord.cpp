#include "UIBase/SpriteSheetRecord.h"

#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

bool SpriteSheetRecord::isPinned(const std::string& name)
{
    return name == "button.plist" || name == "common_images.plist";
}

void SpriteSheetRecord::track(RefPtr<Dictionary>& dict, const std::string& name)
{
    if (!dict) dict = Dictionary::create();
    if (dict->objectForKey(name)) return;
    dict->setObject(String::create(name), name);
}

void SpriteSheetRecord::preload(RefPtr<Dictionary>& dict, const std::string& name)
{
    track(dict, name);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->isSheetLoaded(name)) frames->addSpriteFramesWithFile(name);
}

void SpriteSheetRecord::unload(Dictionary* dict, const std::string& name)
{
    if (!dict || !dict->objectForKey(name)) return;
    // The start-up sheets stay for the whole run: a screen that records one
    // must not take away the frames every button and bar needs.
    if (isPinned(name)) return;
    FileUtils* files = FileUtils::getInstance();
    RefPtr<Dictionary> sheet = files->createDictionaryWithContentsOfFile(name);
    if (!sheet) return;
    auto* metadata = dynamic_cast<Dictionary*>(sheet->objectForKey("metadata"));
    auto* frames = dynamic_cast<Dictionary*>(sheet->objectForKey("frames"));
    if (!metadata || !frames) return;
    const String* textureName = metadata->valueForKey("textureFileName");
    if (!textureName || textureName->length() == 0) return;
    const std::string sheetPath = files->fullPathForFilename(name);
    const std::string texturePath = files->fullPathFromRelativeFile(textureName->getString(), sheetPath);
    Texture2D* texture = TextureCache::getInstance()->textureForKey(TextureCache::resolve(texturePath));
    if (!texture) return;
    const long surplus = static_cast<long>(texture->retainCount()) - static_cast<long>(frames->count()) - 1;
    if (surplus == 0) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(name);
    } else if (surplus < 0) {
        log("Sprite Sheet [%s] is either over-released or contained frames with duplicated names", name.c_str());
    }
}

void SpriteSheetRecord::unloadAll(Dictionary* dict)
{
    if (dict) {
        for (const std::string& key : dict->textKeys()) unload(dict, key);
    }
    TextureCache::getInstance()->removeUnusedTextures();
}
