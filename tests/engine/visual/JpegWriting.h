#pragma once
// JPEG pictures made for tests and benchmarks with libjpeg: baseline, or
// progressive with the DC coefficients in one scan and the AC coefficients of
// each component spread one by one over `acScansPerComponent` scans (the
// last taking the rest), which is what a picture of many scans is made of.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace jpegwriting {

// The colour of pixel (x, y) into rgb[0..2].
using Pixels = std::function<void(int x, int y, uint8_t* rgb)>;

inline std::vector<unsigned char> writeJpeg(int width, int height, const Pixels& pixels, int acScansPerComponent = 0,
                                            int quality = 100)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::vector<jpeg_scan_info> scans;
    if (acScansPerComponent > 0) {
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int component = 0; component < 3; ++component) {
            for (int k = 1; k <= acScansPerComponent; ++k)
                scans.push_back({1, {component, 0, 0, 0}, k, k == acScansPerComponent ? 63 : k, 0, 0});
        }
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) pixels(x, int(info.next_scanline), &row[size_t(x) * 3]);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// One colour all over.
inline Pixels flat(uint8_t r, uint8_t g, uint8_t b)
{
    return [r, g, b](int, int, uint8_t* rgb) {
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
    };
}

}  // namespace jpegwriting
