// The decode time of the largest picture the client accepts for each use:
// a progressive JPEG as large as the use allows with as many scans as it
// allows (the costliest picture that still decodes), beside a plain baseline
// JPEG of the same size. The pictures are made here, a smooth gradient.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "textures/Image.h"

using namespace engine;

namespace {

// Baseline when `scans` is 0; otherwise progressive with DC in one scan and
// the AC coefficients spread one by one over scans - 1 scans.
std::vector<unsigned char> encode(int side, int scans)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(side);
    info.image_height = JDIMENSION(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    std::vector<jpeg_scan_info> script;
    if (scans > 0) {
        script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        const int perComponent = (scans - 1) / 3;
        for (int component = 0; component < 3; ++component) {
            for (int k = 1; k <= perComponent; ++k)
                script.push_back({1, {component, 0, 0, 0}, k, k == perComponent ? 63 : k, 0, 0});
        }
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(side) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < side; ++x) {
            row[size_t(x) * 3] = static_cast<unsigned char>(x * 255 / side);
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(info.next_scanline * 255 / JDIMENSION(side));
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>((x + info.next_scanline) % 256);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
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
