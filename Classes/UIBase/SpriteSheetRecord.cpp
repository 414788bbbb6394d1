#include "UIBase/SpriteSheetRecord.h"

#include <map>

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

const SpriteSheetRecord::SheetFacts& SpriteSheetRecord::factsOf(const std::string& name)
{
    static std::map<std::string, SheetFacts> known;  // by the sheet file's full path
    FileUtils* files = FileUtils::getInstance();
    const std::string sheetPath = files->fullPathForFilename(name);
    static const SheetFacts unusable;
    std::error_code error;
    const auto writeTime = std::filesystem::last_write_time(sheetPath, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(sheetPath, error);
    if (sheetPath.empty() || error) return unusable;
    auto found = known.find(sheetPath);
    if (found != known.end() && found->second.writeTime == writeTime && found->second.size == size) return found->second;
    RefPtr<Dictionary> sheet = files->createDictionaryWithContentsOfFile(name);
    auto* metadata = sheet ? dynamic_cast<Dictionary*>(sheet->objectForKey("metadata")) : nullptr;
    auto* frames = sheet ? dynamic_cast<Dictionary*>(sheet->objectForKey("frames")) : nullptr;
    const String* textureName = metadata ? metadata->valueForKey("textureFileName") : nullptr;
    // Only what was read is kept: a sheet missing now may come with a patch.
    if (!frames || !textureName || textureName->length() == 0) return unusable;
    SheetFacts& facts = known[sheetPath];
    facts.writeTime = writeTime;
    facts.size = size;
    facts.frameCount = static_cast<long>(frames->count());
    facts.texturePath = TextureCache::resolve(files->fullPathFromRelativeFile(textureName->getString(), sheetPath));
    return facts;
}

void SpriteSheetRecord::unload(Dictionary* dict, const std::string& name)
{
    if (!dict || !dict->objectForKey(name)) return;
    // The start-up sheets stay for the whole run: a screen that records one
    // must not take away the frames every button and bar needs.
    if (isPinned(name)) return;
    const SheetFacts& facts = factsOf(name);
    if (facts.texturePath.empty()) return;
    Texture2D* texture = TextureCache::getInstance()->textureForKey(facts.texturePath);
    if (!texture) return;
    const long surplus = static_cast<long>(texture->retainCount()) - facts.frameCount - 1;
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
