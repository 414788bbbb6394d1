/*
 * Turns a clip description held in memory into the bytes of a clip-animation file. bytes() walks
 * the content once and sends every value through a ByteSink, which fixes the byte order;
 * writeFile() saves that result, and sample() builds a small content to feed either. The format
 * has no offsets: sections follow each other and lead with their counts, so a reader depends on
 * the exact order and width of each write.
 */
#include "ClipFileWriter.h"

#include <fstream>

namespace clipgen {
namespace {

class ByteSink {
public:
    void u8(unsigned value) { _bytes.push_back(static_cast<unsigned char>(value & 0xff)); }
    void s16(int value)
    {
        // The cast to unsigned gives negative values their two's complement bits: -2 goes out as
        // FF FE.
        u8(static_cast<unsigned>(value) >> 8);
        u8(static_cast<unsigned>(value));
    }
    void s32(int32_t value)
    {
        // The high half goes first: 0x12345678 becomes 12 34 56 78.
        s16(static_cast<int>(static_cast<uint32_t>(value) >> 16));
        s16(static_cast<int>(static_cast<uint32_t>(value) & 0xffff));
    }
    // Moves the buffer out, so this has to be the last call on a sink.
    std::vector<unsigned char> take() { return std::move(_bytes); }

private:
    std::vector<unsigned char> _bytes;
};

int totalElements(const ClipFileContent& content)
{
    int total = 0;
    for (const auto& frame : content.frames) total += static_cast<int>(frame.size());
    return total;
}

int totalModules(const ClipFileContent& content)
{
    int total = 0;
    for (const auto& image : content.images) total += static_cast<int>(image.size());
    return total;
}

}  // namespace

std::vector<unsigned char> ClipFileWriter::bytes(const ClipFileContent& content)
{
    ByteSink out;
    for (char c : std::string("MWCLIP1")) out.u8(static_cast<unsigned char>(c));

    // A one-byte count: only the low 8 bits are kept, so at most 255 animations can be described.
    // The image count below has the same limit.
    out.u8(static_cast<unsigned>(content.animations.size()));
    for (const auto& a : content.animations) {
        out.s16(a.first);
        out.s16(a.last);
    }
    out.s16(static_cast<int>(content.animationFrames.size()));
    for (const auto& f : content.animationFrames) {
        out.s16(f.frame);
        out.u8(f.duration);
        out.s16(f.extra1);
        out.s16(f.extra2);
    }
    // Counts four words per element, although an element takes 7 bytes here. The sample has 1 + 2
    // + 3 + 0 = 6 elements and writes 24. A negative override means the true total, so 0 can be
    // forced too.
    out.s16(content.elementWordCountOverride >= 0 ? content.elementWordCountOverride : 4 * totalElements(content));
    out.s16(static_cast<int>(content.frames.size()));
    for (const auto& frame : content.frames) {
        // An empty frame still writes its count of 0, which keeps the indexes of later frames
        // right.
        out.s16(static_cast<int>(frame.size()));
        for (const auto& e : frame) {
            out.s16(e.part);
            out.s16(e.x);
            out.s16(e.y);
            out.u8(e.flags);
        }
    }
    out.s16(content.moduleCountOverride >= 0 ? content.moduleCountOverride : totalModules(content));
    out.u8(static_cast<unsigned>(content.images.size()));
    for (const auto& image : content.images) {
        out.s16(static_cast<int>(image.size()));
        for (const auto& m : image) {
            out.s16(m.x);
            out.s16(m.y);
            out.s16(m.width);
            out.s16(m.height);
        }
    }
    out.s16(static_cast<int>(content.e1.size()));
    for (const auto& r : content.e1)
        for (int16_t v : r) out.s16(v);
    out.s16(static_cast<int>(content.e2.size()));
    for (const auto& r : content.e2) {
        out.s16(r[0]);
        out.s16(r[1]);
        // The value fills the first two bytes of the 4-byte field and zeros the last two: 5 is
        // stored as 00 05 00 00.
        out.s16(r[2]);
        out.s16(0);
    }
    out.s16(static_cast<int>(content.e3.size()));
    for (const auto& r : content.e3) {
        out.s16(r.a);
        out.s16(r.b);
        out.s32(r.value);
    }
    out.s16(static_cast<int>(content.e4.size()));
    for (const auto& r : content.e4) {
        for (int16_t v : r.numbers) out.s16(v);
        out.s32(r.value);
    }
    out.s16(static_cast<int>(content.e5.size()));
    for (const auto& r : content.e5) {
        out.s16(r[0]);
        out.s16(r[1]);
    }
    return out.take();
}

bool ClipFileWriter::writeFile(const ClipFileContent& content, const std::string& path)
{
    const auto data = bytes(content);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the file couldn't be opened, the write fails as well, so a bad path ends in false below.
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

ClipFileContent ClipFileWriter::sample()
{
    ClipFileContent content;
    // Modules are numbered across the images: 0 and 1 belong to the first, 2 and 3 to the second.
    content.images = {{{0, 0, 16, 8}, {16, 0, 8, 8}}, {{0, 0, 10, 20}, {10, 0, 6, 4}}};
    content.frames = {
        {{0, 0, 0, 0}},                              // module 0 of image 0
        {{1, 4, 2, 2}, {2, 20, 0, 8}},               // module 1 flipped; module 2 on image 1
        {{0, 0, 0, 15}, {0, 1, 2, 19}, {3, 5, 6, 12}},  // collision box, E1 record, module 3 flipped vertically on image 1
        {},                                          // nothing shown
    };
    content.animationFrames = {{0, 3, 7, 9}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 1, 0, 0}};
    // First and last are inclusive indexes into animationFrames: three frames for the first
    // animation, one for the second.
    content.animations = {{0, 2}, {3, 3}};
    content.e1 = {{30, 40, 1, 2, 99}};
    // Width and height of the collision box that frame 2 refers to.
    content.e5 = {{12, 6}};
    return content;
}

}  // namespace clipgen
