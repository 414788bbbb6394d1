/*
 * Turns binary clip files into checked tables, and those tables into animations ready to play.
 * loadFrameData reads a file, parses it section by section through ClipByteReader and caches the
 * result by name. getAnimationData then follows one animation through its frame entries and
 * element words, and buildClip copies the module or extra record each element points to.
 * Cross-table indices are checked at parse time, so the builders index those tables directly. The
 * lookup by name uses the cache alone, so loadFrameData has to come first.
 */
#include "UIBase/CCMWFrameDataPool.h"

#include <string>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

namespace {

// These bytes are skipped without being examined.
constexpr size_t kHeaderSize = 7;

// Reads forward through the file; any read past the end marks the reader
// failed with what it was reading, and later reads answer 0.
class ClipByteReader {
public:
    // Keeps a reference, so the byte vector must outlive the reader.
    explicit ClipByteReader(const std::vector<unsigned char>& bytes) : _bytes(bytes) {}

    bool skip(size_t count, const char* what) { return need(count, what) && (_offset += count, true); }
    int ubyte(const char* what) { return need(1, what) ? CCMWFrameDataPool::ReadUByte(advance(1)) : 0; }
    int s16(const char* what) { return need(2, what) ? CCMWFrameDataPool::ReadShort(advance(2)) : 0; }
    int32_t s32(const char* what) { return need(4, what) ? CCMWFrameDataPool::ReadInt(advance(4)) : 0; }
    // A count of records of `recordSize` bytes that must all be in the file.
    int count(int value, size_t recordSize, const char* what)
    {
        if (!ok()) return 0;
        if (value < 0) return fail(what, "negative count" + here()), 0;
        // Refuses an impossible count before the caller's loop starts: 3 records of 4 bytes need
        // 12, which fails with 10 left. Where records vary in length, callers pass the smallest
        // size, such as 2 for a frame with no elements.
        if (static_cast<size_t>(value) * recordSize > _bytes.size() - _offset)
            return fail(what, "past the end" + here()), 0;
        return value;
    }
    void fail(const std::string& what, const std::string& why)
    {
        // The first failure is kept, because it names the real place where reading broke off.
        if (_error.empty()) _error = what + ": " + why;
    }
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

private:
    std::string here() const { return " at byte " + std::to_string(_offset); }
    bool need(size_t count, const char* what)
    {
        if (!ok()) return false;
        // The offset stays within the file size, so this subtraction cannot wrap; adding count to
        // the offset instead could.
        if (count > _bytes.size() - _offset) return fail(what, "past the end" + here()), false;
        return true;
    }
    // Callers must have passed need for the same count, since nothing is checked here.
    const unsigned char* advance(size_t count)
    {
        const unsigned char* p = _bytes.data() + _offset;
        _offset += count;
        return p;
    }

    const std::vector<unsigned char>& _bytes;
    size_t _offset = 0;
    std::string _error;
};

enum class ExtraKind { E1, E2, E3, E4, E5 };

// Chooses the extra table for odd flags; even flags mean an image clip. The order matters: 45
// divides by both 15 and 5 and must give E5, while 35 divides by 5 and 7 and gives E2. Likewise 21
// gives E3, 33 gives E4 and 13 falls through to E1. checkReferences and buildClip share this
// choice, so the table checked is the table read.
ExtraKind extraKindOf(int flags)
{
    if (flags % 15 == 0) return ExtraKind::E5;
    if (flags % 5 == 0) return ExtraKind::E2;
    if (flags % 7 == 0) return ExtraKind::E3;
    if (flags % 11 == 0) return ExtraKind::E4;
    return ExtraKind::E1;
}

size_t extraTableSize(const CCMWAnimationFileData& f, ExtraKind kind)
{
    switch (kind) {
    case ExtraKind::E1: return f.e1.size();
    case ExtraKind::E2: return f.e2.size();
    case ExtraKind::E3: return f.e3.size();
    case ExtraKind::E4: return f.e4.size();
    case ExtraKind::E5: return f.e5.size();
    }
    return 0;
}

void readAnimations(ClipByteReader& in, CCMWAnimationFileData& f)
{
    // An animation takes 4 bytes, two shorts for its inclusive first and last frame entries.
    const int count = in.count(in.ubyte("animation count"), 4, "animations");
    for (int i = 0; i < count; ++i) {
        const int first = in.s16("animation");
        f.animations.push_back({first, in.s16("animation")});
    }
    // An entry takes 7 bytes: a short, a byte and two shorts. After an earlier failure the count
    // is 0 and the loop is skipped.
    const int frames = in.count(in.s16("animation-frame count"), 7, "animation frames");
    for (int i = 0; i < frames; ++i) {
        CCMWAnimationFileData::AnimationFrame e;
        e.frame = in.s16("animation frame");
        e.duration = in.ubyte("animation frame");
        e.extra1 = in.s16("animation frame");
        e.extra2 = in.s16("animation frame");
        f.animationFrames.push_back(e);
    }
}

// Flattens the elements of all frames into one word list and records the range belonging to each
// frame. An element is 7 bytes in the file but four words in memory, as its flags byte is widened.
// Frames of 2 and 3 elements give ranges 0 to 7 and 8 to 19.
void readFrames(ClipByteReader& in, CCMWAnimationFileData& f)
{
    const int words = in.s16("element word count");
    const int frames = in.count(in.s16("frame count"), 2, "frames");
    for (int i = 0; i < frames && in.ok(); ++i) {
        const int elements = in.count(in.s16("frame element count"), 7, "frame elements");
        CCMWAnimationFileData::WordRange range;
        range.first = static_cast<int>(f.elementWords.size());
        for (int e = 0; e < elements; ++e) {
            const int part = in.s16("element");
            const int x = in.s16("element");
            const int y = in.s16("element");
            const int flags = in.ubyte("element");
            f.elementWords.insert(f.elementWords.end(), {int16_t(part), int16_t(x), int16_t(y), int16_t(flags)});
        }
        // A frame without elements gets a last index one below its first, which is the empty
        // range.
        range.last = static_cast<int>(f.elementWords.size()) - 1;
        f.frameWords.push_back(range);
    }
    // The declared total counts words, not elements: 5 elements must be declared as 20.
    if (in.ok() && words != static_cast<int>(f.elementWords.size()))
        in.fail("element word count", "does not match the frames' elements");
}

void readModules(ClipByteReader& in, CCMWAnimationFileData& f)
{
    const int total = in.s16("module count");
    f.imageCount = in.count(in.ubyte("image count"), 2, "images");
    for (int i = 0; i < f.imageCount && in.ok(); ++i) {
        // Modules of all images share one list, and elements index that whole list. Images with 3
        // and 2 modules start at 0 and 3.
        f.imageFirstModule.push_back(static_cast<int>(f.modules.size()));
        const int modules = in.count(in.s16("image module count"), 8, "modules");
        for (int m = 0; m < modules; ++m) {
            CCMWAnimationFileData::Module mod;
            mod.x = in.s16("module");
            mod.y = in.s16("module");
            mod.width = in.s16("module");
            mod.height = in.s16("module");
            f.modules.push_back(mod);
        }
    }
    // The total stands before the images in the file, so it can be compared only once they are all
    // read.
    if (in.ok() && total != static_cast<int>(f.modules.size()))
        in.fail("module count", "does not match the images' modules");
}

// The five tables follow one another in this order, and the record sizes given to count must match
// the bytes read in each loop: 10, 8, 8, 12 and 4. Changing a field's width means changing its
// size too.
void readExtraTables(ClipByteReader& in, CCMWAnimationFileData& f)
{
    for (int i = 0, n = in.count(in.s16("E1 count"), 10, "E1 records"); i < n; ++i) {
        CCMWAnimationFileData::E1 r;
        for (int& v : r.v) v = in.s16("E1 record");
        f.e1.push_back(r);
    }
    for (int i = 0, n = in.count(in.s16("E2 count"), 8, "E2 records"); i < n; ++i) {
        CCMWAnimationFileData::E2 r;
        r.a = in.s16("E2 record");
        r.b = in.s16("E2 record");
        r.value = in.s16("E2 record");
        // The last two bytes of the 8-byte record are not stored, but must be passed to reach the
        // next record.
        in.skip(2, "E2 record");
        f.e2.push_back(r);
    }
    for (int i = 0, n = in.count(in.s16("E3 count"), 8, "E3 records"); i < n; ++i) {
        CCMWAnimationFileData::E3 r;
        r.a = in.s16("E3 record");
        r.b = in.s16("E3 record");
        r.value = in.s32("E3 record");
        f.e3.push_back(r);
    }
    for (int i = 0, n = in.count(in.s16("E4 count"), 12, "E4 records"); i < n; ++i) {
        CCMWAnimationFileData::E4 r;
        for (int& v : r.v) v = in.s16("E4 record");
        r.value = in.s32("E4 record");
        f.e4.push_back(r);
    }
    for (int i = 0, n = in.count(in.s16("E5 count"), 4, "E5 records"); i < n; ++i) {
        const int a = in.s16("E5 record");
        f.e5.push_back({a, in.s16("E5 record")});
    }
}

// Indices between tables, checked once so that playing never reads outside one.
void checkReferences(ClipByteReader& in, const CCMWAnimationFileData& f)
{
    const int animationFrames = static_cast<int>(f.animationFrames.size());
    for (const auto& a : f.animations)
        if (a.first < 0 || a.first > a.last || a.last >= animationFrames)
            return in.fail("animation", "frame range outside the animation frames");
    for (const auto& e : f.animationFrames)
        if (e.frame < 0 || e.frame >= static_cast<int>(f.frameWords.size()))
            return in.fail("animation frame", "frame index outside the frames");
    for (size_t w = 0; w + 3 < f.elementWords.size(); w += 4) {
        const int part = f.elementWords[w];
        const int flags = f.elementWords[w + 3];
        // Even flags index the modules, odd flags the extra table chosen by extraKindOf. The limit
        // must follow the same rule as buildClip, which reads without checking.
        const size_t limit = flags % 2 == 0 ? f.modules.size() : extraTableSize(f, extraKindOf(flags));
        if (part < 0 || static_cast<size_t>(part) >= limit)
            return in.fail("element", "part index outside its table");
    }
}

}  // namespace

// The pool is built on the first call and then shared by later callers.
CCMWFrameDataPool* CCMWFrameDataPool::sharedMWFrameDataPool()
{
    static engine::RefPtr<CCMWFrameDataPool> pool = [] {
        engine::RefPtr<CCMWFrameDataPool> made;
        CCMWFrameDataPool* raw = new CCMWFrameDataPool();
        made = raw;
        raw->release();  // the RefPtr holds the one reference
        return made;
    }();
    return pool.get();
}

std::vector<unsigned char> CCMWFrameDataPool::loadDataFromFile(const std::string& name) const
{
    auto* files = engine::FileUtils::getInstance();
    return files->getFileData(files->fullPathForFilename(name));
}

// Runs the section readers in file order. They need no checks between them, because after a
// failure counts become 0 and reads do nothing. References are checked last, once the tables they
// point into are complete. A failure anywhere discards the whole record.
std::shared_ptr<CCMWAnimationFileData> CCMWFrameDataPool::parse(const std::vector<unsigned char>& bytes,
                                                               const std::string& name)
{
    auto record = std::make_shared<CCMWAnimationFileData>();
    record->fileName = name;
    ClipByteReader in(bytes);
    in.skip(kHeaderSize, "header");
    readAnimations(in, *record);
    readFrames(in, *record);
    readModules(in, *record);
    readExtraTables(in, *record);
    if (in.ok()) checkReferences(in, *record);
    if (!in.ok()) {
        engine::log("CCMWFrameDataPool: refused %s: %s", name.c_str(), in.error().c_str());
        return nullptr;
    }
    return record;
}

// Answers from the cache when the exact name is known. Unreadable, empty or refused files are not
// cached, so the next call tries them again.
std::shared_ptr<const CCMWAnimationFileData> CCMWFrameDataPool::loadFrameData(const std::string& name)
{
    if (auto cached = getAnimationFileDataWithName(name)) return cached;
    const auto bytes = loadDataFromFile(name);
    if (bytes.empty()) {
        engine::log("CCMWFrameDataPool: cannot read %s", name.c_str());
        return nullptr;
    }
    auto record = parse(bytes, name);
    if (record) _files[name] = record;
    return record;
}

std::shared_ptr<const CCMWAnimationFileData> CCMWFrameDataPool::getAnimationFileDataWithName(
    const std::string& name) const
{
    auto found = _files.find(name);
    return found == _files.end() ? nullptr : found->second;
}

// Records still held by callers stay alive through their shared pointers, and built animations
// hold their own copies.
void CCMWFrameDataPool::releaseAllAnimationFileData() { _files.clear(); }

// Does not load the file: a name absent from the cache gives null without a log line.
std::unique_ptr<CCMWAnimationData> CCMWFrameDataPool::getAnimationData(int index, const std::string& name) const
{
    auto record = getAnimationFileDataWithName(name);
    return record ? getAnimationData(index, *record) : nullptr;
}

namespace {

// Expects four words, part, x, y and flags, from a record that passed checkReferences.
CCMWClipData buildClip(const CCMWAnimationFileData& f, const int16_t* words, int framePosition)
{
    CCMWClipData clip;
    clip.framePosition = framePosition;
    clip.partIndex = words[0];
    clip.flags = words[3];
    // Subtracted from the negated y below, which moves the position from the top edge to the
    // bottom edge: y 10 with height 20 gives -30.
    float height = 0;
    CCMWClipAdditionalData& x = clip.extra;
    if (clip.isImageClip()) {
        const auto& m = f.modules[clip.partIndex];
        // The sheet number sits above the low three bits, which hold the clip kind and the flip.
        // Flags 18 give image 2 and flip 2, horizontal.
        clip.imageIndex = clip.flags / 8;
        x.rect = engine::Rect(m.x, m.y, m.width, m.height);
        height = m.height;
    } else {
        switch (extraKindOf(clip.flags)) {
        case ExtraKind::E5: {
            const auto& r = f.e5[clip.partIndex];
            x.size = engine::Size(r.a, r.b);
            break;
        }
        case ExtraKind::E2: {
            const auto& r = f.e2[clip.partIndex];
            x.point = engine::Vec2(r.a, r.b);
            x.value = r.value;
            break;
        }
        case ExtraKind::E3: {
            const auto& r = f.e3[clip.partIndex];
            x.size = engine::Size(r.a, r.b);
            x.value = r.value;
            break;
        }
        case ExtraKind::E4: {
            const auto& r = f.e4[clip.partIndex];
            x.size = engine::Size(r.v[0], r.v[1]);
            x.number3 = r.v[2];
            x.number4 = r.v[3];
            x.value = r.value;
            break;
        }
        case ExtraKind::E1: {
            const auto& r = f.e1[clip.partIndex];
            x.size = engine::Size(r.v[0], r.v[1]);
            x.number1 = r.v[2];
            x.number2 = r.v[3];
            x.value = r.v[4];
            break;
        }
        }
        height = x.size.height;
    }
    // The file's y axis points down.
    clip.position = engine::Vec2(words[1], -words[2] - height);
    return clip;
}

}  // namespace

// Copies one animation out of the tables, so the result does not depend on the record staying
// loaded. An index outside the list is logged and gives null.
std::unique_ptr<CCMWAnimationData> CCMWFrameDataPool::getAnimationData(int index, const CCMWAnimationFileData& f)
{
    if (index < 0 || index >= static_cast<int>(f.animations.size())) {
        engine::log("CCMWFrameDataPool: %s has no animation %d", f.fileName.c_str(), index);
        return nullptr;
    }
    auto data = std::make_unique<CCMWAnimationData>();
    data->fileName = f.fileName;
    data->animationIndex = index;
    const auto& animation = f.animations[index];
    // The last entry is included. Several entries may show the same frame with different
    // durations, and each gets its own copy of the clips.
    for (int e = animation.first; e <= animation.last; ++e) {
        const auto& entry = f.animationFrames[e];
        CCMWFrameData frame;
        frame.animationFrameIndex = e;
        frame.duration = entry.duration;
        frame.extra1 = entry.extra1;
        frame.extra2 = entry.extra2;
        const auto& range = f.frameWords[entry.frame];
        // The range end is inclusive, so range 0 to 7 gives elements at 0 and 4. An empty range,
        // such as 8 to 7, gives none.
        for (int w = range.first; w + 3 <= range.last; w += 4) {
            // The position counts from the animation's start: entries 2 to 4 become 0, 1 and 2.
            frame.clips.push_back(buildClip(f, &f.elementWords[w], e - animation.first));
            if (frame.clips.back().isImageClip()) ++frame.imageClipCount;
        }
        data->frames.push_back(std::move(frame));
    }
    return data;
}
