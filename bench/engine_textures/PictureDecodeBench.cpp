// The decode time of the largest picture the client accepts for each use:
// a progressive JPEG as large as the use allows with as many scans as it
// allows (the costliest picture that still decodes), beside a plain baseline
// JPEG of the same size. The pictures are made here, a smooth gradient.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "JpegWriting.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "textures/Image.h"

using namespace engine;

namespace {

// A smooth gradient: baseline when `scans` is 0, else progressive with that many scans.
std::vector<unsigned char> encode(int side, int scans)
{
    return jpegwriting::writeJpeg(side, side, [side](int x, int y, uint8_t* rgb) {
        rgb[0] = static_cast<uint8_t>(x * 255 / side);
        rgb[1] = static_cast<uint8_t>(y * 255 / side);
        rgb[2] = static_cast<uint8_t>((x + y) % 256);
    }, scans > 0 ? (scans - 1) / 3 : 0, 90);
}

void decode(benchmark::State& state, ImageLimits limits, bool progressive)
{
    const int scans = progressive ? limits.maxScans : 0;
    const std::vector<unsigned char> bytes = encode(limits.maxSide, scans);
    for (auto _ : state) {
        RefPtr<Image> image(Image::create());
        if (!image->initWithImageData(bytes.data(), bytes.size(), "bench", limits)) state.SkipWithError("refused");
        AutoreleasePool::getInstance()->clear();
    }
    state.counters["side"] = limits.maxSide;
    state.counters["scans"] = scans;
    state.counters["bytes"] = double(bytes.size());
}

struct Use {
    const char* name;
    ImageLimits limits;
};

// A patch picture replaces an asset and is held to the same limits.
const Use kUses[] = {{"ProfilePicture", ImageLimits::profilePicture()},
                     {"PatchPicture", ImageLimits::asset()},
                     {"Asset", ImageLimits::asset()}};

const bool registered = [] {
    for (const Use& use : kUses) {
        for (bool progressive : {false, true}) {
            const std::string name = std::string("BM_Decode") + use.name + (progressive ? "Progressive" : "Baseline");
            benchmark::RegisterBenchmark(name.c_str(), decode, use.limits, progressive)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
