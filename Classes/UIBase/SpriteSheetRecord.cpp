/*
 * Records sheet names in a caller's dictionary and later frees a sheet's frames by comparing its
 * texture's reference count with the number of frames in the file. preload records and loads,
 * unloadAll walks the record through unload, and factsOf supplies the frame count and texture path
 * from a cache shared by all callers.
 */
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
    // A sheet that is already loaded is only recorded, not read again.
    if (!frames->isSheetLoaded(name)) frames->addSpriteFramesWithFile(name);
}

// Answers from the cache while the look-up generation is unchanged. After that it compares write
// time and size, and parses the sheet again only if one differs or no texture path is known.
const SpriteSheetRecord::SheetFacts& SpriteSheetRecord::factsOf(const std::string& name)
{
    static std::map<std::string, SheetFacts> known;  // by the sheet file's full path
    FileUtils* files = FileUtils::getInstance();
    const std::string sheetPath = files->fullPathForFilename(name);
    const unsigned long generation = files->getLookUpGeneration();
    auto found = known.find(sheetPath);
    if (found != known.end() && found->second.generation == generation) return found->second;
    std::error_code error;
    const auto writeTime = std::filesystem::last_write_time(sheetPath, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(sheetPath, error);
    // References into a std::map stay valid as others are inserted, so returning one is sound.
    SheetFacts& facts = known[sheetPath];
    facts.generation = generation;
    // A sheet missing or unreadable now may come with a patch, which FileUtils hears of.
    if (sheetPath.empty() || error) {
        facts = SheetFacts{0, "", {}, 0, generation};
        return facts;
    }
    if (!facts.texturePath.empty() && facts.writeTime == writeTime && facts.size == size) return facts;
    RefPtr<Dictionary> sheet = files->createDictionaryWithContentsOfFile(name);
    auto* metadata = sheet ? dynamic_cast<Dictionary*>(sheet->objectForKey("metadata")) : nullptr;
    auto* frames = sheet ? dynamic_cast<Dictionary*>(sheet->objectForKey("frames")) : nullptr;
    const String* textureName = metadata ? metadata->valueForKey("textureFileName") : nullptr;
    facts.writeTime = writeTime;
    facts.size = size;
    if (!frames || !textureName || textureName->length() == 0) {
        facts.frameCount = 0;
        facts.texturePath.clear();
        return facts;
    }
    facts.frameCount = static_cast<long>(frames->count());
    facts.texturePath = TextureCache::resolve(files->fullPathFromRelativeFile(textureName->getString(), sheetPath));
    return facts;
}

// The name stays in the dictionary whether or not the frames are freed.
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
    // Each frame holds the texture once and the texture cache once more. With 12 frames, a count
    // of 13 gives 0 and the frames go; 14 means something else still uses the texture, so they
    // stay; 12 gives -1 and is logged.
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
    // Comes last, because a texture is unused only once its frames are gone. It runs even without
    // a dictionary.
    TextureCache::getInstance()->removeUnusedTextures();
}
