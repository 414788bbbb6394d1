#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A parsed clip-animation file. Every index stored here was checked against
// its table when the file was read, so building animations needs no checks.
struct CCMWAnimationFileData {
    struct Animation { int first = 0, last = 0; };
    struct AnimationFrame { int frame = 0, duration = 0, extra1 = 0, extra2 = 0; };
    struct Module { int x = 0, y = 0, width = 0, height = 0; };
    struct WordRange { int first = 0, last = -1; };  // inclusive; empty when last < first
    struct E1 { std::array<int, 5> v{}; };
    struct E2 { int a = 0, b = 0, value = 0; };
    struct E3 { int a = 0, b = 0; int32_t value = 0; };
    struct E4 { std::array<int, 4> v{}; int32_t value = 0; };
    struct E5 { int a = 0, b = 0; };

    std::string fileName;
    int imageCount = 0;
    std::vector<Animation> animations;
    std::vector<AnimationFrame> animationFrames;
    std::vector<int16_t> elementWords;  // four per element: part, x, y, flags
    std::vector<Module> modules;
    std::vector<E1> e1;
    std::vector<E2> e2;
    std::vector<E3> e3;
    std::vector<E4> e4;
    std::vector<E5> e5;
    std::vector<WordRange> frameWords;
    std::vector<int> imageFirstModule;
};
