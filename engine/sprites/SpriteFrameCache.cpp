/*
 * Reads sprite sheets into named frames and keeps them until they are removed. The file overloads
 * resolve the path, read the property list and find a texture, then hand over to
 * addSpriteFramesWithDictionary, which turns each entry into a frame through frameFrom. Three maps
 * work together: _frames answers lookups, _framesOfSheet records which names a sheet supplied and
 * that it is loaded, and _waitingFrames queues frames whose name is already taken. Removing a
 * sheet uses all three to pass a shared name on to the next sheet in line.
 */
#include "sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"
#include "textures/ResourcePath.h"
#include "textures/TextureCache.h"

namespace engine {

namespace {
// Numbers of a "{{x,y},{w,h}}" / "{x,y}" text, in order; missing ones are 0.
std::vector<float> numbersIn(const std::string& text)
{
    // Braces, commas and spaces are skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50. A lone sign
    // or dot that strtof cannot convert leaves end at p, and the step of one character keeps the
    // loop from standing still.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtof(p, &end));
            if (end == p) ++p;
            else p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

std::string text(Dictionary* dict, const char* key)
{
    const String* value = dict->valueForKey(key);
    return value ? value->getString() : std::string();
}

float number(Dictionary* dict, const char* key)
{
    // Text that does not start with a number reads as 0.
    return float(std::strtod(text(dict, key).c_str(), nullptr));
}

bool flag(Dictionary* dict, const char* key)
{
    // The value may be stored as a boolean or as text; an absent key or another type counts as
    // false.
    Ref* value = dict->objectForKey(key);
    if (auto* b = dynamic_cast<Bool*>(value)) return b->getValue();
    if (auto* s = dynamic_cast<String*>(value)) return s->boolValue();
    return false;
}

Rect rectFrom(const std::string& s)
{
    auto n = numbersIn(s);
    // Pads a short list with zeros and cuts a long one, so the four reads below stay in bounds.
    n.resize(4, 0);
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointFrom(const std::string& s)
{
    auto n = numbersIn(s);
    n.resize(2, 0);
    return Vec2(n[0], n[1]);
}

Size sizeFrom(const std::string& s)
{
    const Vec2 p = pointFrom(s);
    return Size(p.x, p.y);
}

int formatOf(Dictionary* sheet)
{
    // A sheet without a metadata dictionary is read as format 0.
    auto* metadata = dynamic_cast<Dictionary*>(sheet->objectForKey("metadata"));
    return metadata ? std::atoi(text(metadata, "format").c_str()) : 0;
}

// One frame entry in the sheet's format; null for an entry it cannot read.
SpriteFrame* frameFrom(Dictionary* entry, int format, Texture2D* texture)
{
    // Sheets give pixels while frames are in points, so everything is divided by this at the end.
    // With a scale of 2, a 64 by 32 rectangle at (10, 20) becomes 32 by 16 at (5, 10).
    const float scale = Texture2D::getContentScaleFactor();
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    if (format == 0) {
        rect = Rect(number(entry, "x"), number(entry, "y"), number(entry, "width"), number(entry, "height"));
        offset = Vec2(number(entry, "offsetX"), number(entry, "offsetY"));
        // The sign of the original size is dropped here, while a negative rectangle size makes the
        // entry unreadable below.
        original = Size(std::fabs(number(entry, "originalWidth")), std::fabs(number(entry, "originalHeight")));
    } else if (format == 1 || format == 2) {
        rect = rectFrom(text(entry, "frame"));
        offset = pointFrom(text(entry, "offset"));
        original = sizeFrom(text(entry, "sourceSize"));
        rotated = format == 2 && flag(entry, "rotated");
    } else if (format == 3) {
        const Size size = sizeFrom(text(entry, "spriteSize"));
        const Rect textureRect = rectFrom(text(entry, "textureRect"));
        // The origin comes from textureRect, but spriteSize supplies the size whenever its width
        // is positive.
        rect = Rect(textureRect.origin, size.width > 0 ? size : textureRect.size);
        offset = pointFrom(text(entry, "spriteOffset"));
        original = sizeFrom(text(entry, "spriteSourceSize"));
        rotated = flag(entry, "textureRotated");
    } else {
        return nullptr;
    }
    if (rect.size.width < 0 || rect.size.height < 0) return nullptr;
    // An absent or zero original size means untrimmed. Both sizes are still in pixels here, so
    // this must come before the scaling.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    auto points = [scale](float v) { return v / scale; };
    return SpriteFrame::createWithTexture(
        texture, Rect(points(rect.origin.x), points(rect.origin.y), points(rect.size.width), points(rect.size.height)),
        rotated, offset / scale, Size(points(original.width), points(original.height)));
}

std::string textureNameFor(Dictionary* sheet, const std::string& plistPath)
{
    if (auto* metadata = dynamic_cast<Dictionary*>(sheet->objectForKey("metadata"))) {
        // textureFileName wins over realTextureFileName, and the chosen name is resolved against
        // the sheet's path.
        std::string name = text(metadata, "textureFileName");
        if (name.empty()) name = text(metadata, "realTextureFileName");
        if (!name.empty()) return ResourcePath::relativeTo(name, plistPath);
    }
    // Without a name in the metadata the extension is swapped: "sheets/hero.plist" gives
    // "sheets/hero.png".
    const auto dot = plistPath.find_last_of('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return &instance;
}

std::string SpriteFrameCache::sheetKeyFor(const std::string& plist) const
{
    // Loaded sheets are keyed by full path, so different spellings that resolve to one file share
    // a key. A name that does not resolve serves as its own key.
    const std::string full = ResourcePath::fullPathFor(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return _framesOfSheet.count(sheetKeyFor(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // The null texture makes the overload taking a Texture2D look for one through the sheet
    // itself.
    return addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: cannot load texture %s for sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    const std::string path = ResourcePath::fullPathFor(plist);
    // A loaded sheet succeeds at once, without being read again; a texture passed in is then not
    // used.
    if (!path.empty() && _framesOfSheet.count(path)) return true;
    Dictionary* sheet = ResourcePath::readPropertyList(path);
    if (!sheet || !dynamic_cast<Dictionary*>(sheet->objectForKey("frames"))) {
        log("SpriteFrameCache: cannot read sprite sheet %s", plist.c_str());
        return false;
    }
    if (!texture) {
        const std::string textureName = textureNameFor(sheet, path);
        texture = TextureCache::getInstance()->addImage(textureName);
        if (!texture) {
            log("SpriteFrameCache: cannot load texture %s for sheet %s", textureName.c_str(), plist.c_str());
            return false;
        }
    }
    addSpriteFramesWithDictionary(sheet, texture, path);
    return true;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture, const std::string& sheetKey)
{
    auto* frames = sheet ? dynamic_cast<Dictionary*>(sheet->objectForKey("frames")) : nullptr;
    // Leaving before _framesOfSheet is touched keeps an unusable sheet from counting as loaded.
    if (!frames || !texture) return 0;
    const int format = formatOf(sheet);
    // This creates the sheet's entry even if no frame gets added, so a sheet whose names are all
    // taken still counts as loaded. The reference stays valid in the loop because nothing there
    // erases the entry.
    std::vector<std::string>& names = _framesOfSheet[sheetKey];
    int added = 0;
    for (const std::string& name : frames->textKeys()) {
        auto* entry = dynamic_cast<Dictionary*>(frames->objectForKey(name));
        SpriteFrame* frame = entry ? frameFrom(entry, format, texture) : nullptr;
        if (!frame) {
            log("SpriteFrameCache: skipping unreadable frame %s", name.c_str());
            continue;
        }
        // A name already present keeps its first frame, as sheets loaded
        // earlier win; this sheet's frame waits until that one goes.
        if (_frames.count(name)) {
            // Without a sheet key there is no sheet to inherit the name later, so the frame is
            // dropped.
            if (!sheetKey.empty()) _waitingFrames[name].emplace_back(sheetKey, frame);
            continue;
        }
        _frames[name] = frame;
        names.push_back(name);
        ++added;
    }
    // Frames added without a key belong to no sheet, so their list goes; names must not be used
    // after this.
    if (sheetKey.empty()) _framesOfSheet.erase(sheetKey);
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // Unlike sheet loading, this replaces a frame already under the name. A null frame changes
    // nothing.
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const std::string key = sheetKeyFor(plist);
    auto sheet = _framesOfSheet.find(key);
    if (sheet == _framesOfSheet.end()) return;
    // The names are moved out first, because erasing the entry destroys the list they came from.
    const std::vector<std::string> names = std::move(sheet->second);
    _framesOfSheet.erase(sheet);
    // The sheet's own waiting frames go before names are passed on; otherwise a removed sheet
    // could inherit a name. Emptied queues are erased too, so the front() below has an element to
    // return.
    for (auto waiting = _waitingFrames.begin(); waiting != _waitingFrames.end();) {
        auto& queue = waiting->second;
        queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const auto& entry) { return entry.first == key; }),
                    queue.end());
        waiting = queue.empty() ? _waitingFrames.erase(waiting) : std::next(waiting);
    }
    for (const std::string& name : names) {
        _frames.erase(name);
        // If a.plist and then b.plist define "hero", b's frame waits; removing a.plist puts it
        // into _frames and lists "hero" under b.plist, so removing b.plist later drops it.
        auto waiting = _waitingFrames.find(name);
        if (waiting == _waitingFrames.end()) continue;
        // Both names refer into the queue's first element, so they must be used before that
        // element is erased.
        auto& [heir, frame] = waiting->second.front();
        _frames[name] = frame;
        _framesOfSheet[heir].push_back(name);
        waiting->second.erase(waiting->second.begin());
        if (waiting->second.empty()) _waitingFrames.erase(waiting);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the reference held by _frames itself. erase returns the next iterator,
        // which keeps the walk valid.
        if (it->second->retainCount() == 1) it = _frames.erase(it);
        else ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Clearing the sheet records as well lets the same files be loaded afresh afterwards.
    _frames.clear();
    _framesOfSheet.clear();
    _waitingFrames.clear();
}

}  // namespace engine
