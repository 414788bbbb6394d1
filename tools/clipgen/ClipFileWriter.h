#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace clipgen {

// Everything a binary clip-animation file holds, in the order it is written.
struct ClipFileContent {
    struct Animation { int16_t first = 0, last = 0; };
    struct AnimationFrame { int16_t frame = 0; uint8_t duration = 1; int16_t extra1 = 0, extra2 = 0; };
    struct Element { int16_t part = 0, x = 0, y = 0; uint8_t flags = 0; };
    struct Module { int16_t x = 0, y = 0, width = 0, height = 0; };
    struct E3 { int16_t a = 0, b = 0; int32_t value = 0; };
    struct E4 { std::array<int16_t, 4> numbers{}; int32_t value = 0; };

    std::vector<Animation> animations;
    std::vector<AnimationFrame> animationFrames;
    std::vector<std::vector<Element>> frames;
    std::vector<std::vector<Module>> images;
    std::vector<std::array<int16_t, 5>> e1;
    std::vector<std::array<int16_t, 3>> e2;  // the third value is written in a 4-byte field
    std::vector<E3> e3;
    std::vector<E4> e4;
    std::vector<std::array<int16_t, 2>> e5;

    // Written instead of the true totals when set, to make inconsistent files.
    int elementWordCountOverride = -1;
    int moduleCountOverride = -1;
};

// Writes clip-animation files (big-endian, sections back to back after a
// 7-byte header) for tests and sample data.
class ClipFileWriter {
public:
    static std::vector<unsigned char> bytes(const ClipFileContent& content);
    static bool writeFile(const ClipFileContent& content, const std::string& path);
    // Two images of two modules, four frames (one with a collision box and
    // extra clips) and two animations: the sample the tests and the tool share.
    static ClipFileContent sample();
};

}  // namespace clipgen
