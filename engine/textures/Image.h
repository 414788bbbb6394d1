#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine {

// What decoding one picture may cost, by what the picture is for. Sizes past
// the side are refused from the header, before anything is allocated; a
// progressive JPEG with more scans than allowed is refused while it is read
// (each scan is another pass over the whole picture: 2,000 scans of a 4096²
// picture took ten seconds; a plain progressive picture has about ten).
struct ImageLimits {
    int maxSide;
    int maxScans;

    static constexpr int MAX_SCANS = 100;

    // Shipped pictures and the downloaded patch pictures that replace them
    // (sheets up to Image::MAX_SIDE a side).
    static ImageLimits asset();
    // Profile pictures are asked for at 128 x 128; a service may send more,
    // but never a sheet-sized picture.
    static ImageLimits profilePicture() { return {512, MAX_SCANS}; }
};

// A decoded picture kept on the CPU as straight (not premultiplied) RGBA8,
// rows top to bottom. PNG and JPEG are read; PNG is written.
class Image : public Ref {
public:
    // The widest and tallest picture the engine decodes (a texture side every
    // supported GPU takes); larger declared sizes are refused before anything
    // is allocated.
    static constexpr int MAX_SIDE = 4096;

    static Image* create();
    // An auto-released image of the given size filled with one colour.
    static Image* createFilled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    bool init() { return true; }

    // Reads a PNG or JPEG file (the format is told by its first bytes).
    // Answers false and logs "Image: cannot read <path>" when it cannot.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG or JPEG bytes; false (and a log line naming the key) on
    // failure: a size beyond the limits or more than the bytes can hold, too
    // many scans, and corrupt or missing data (a bad checksum included),
    // which ends the decoding where it is met. PNG samples are read as sRGB
    // unless a gamma chunk says otherwise; 16-bit samples are rounded to 8.
    bool initWithImageData(const unsigned char* data, size_t length, const std::string& nameForLog = "<data>",
                           const ImageLimits& limits = ImageLimits::asset());
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    // Writes the pixels as an RGBA PNG: to a temporary file beside the target,
    // then renamed over it, so a failed write never leaves a half-written file.
    bool saveToPNG(const std::string& path) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<uint8_t>& getData() const { return _pixels; }
    std::vector<uint8_t>& data() { return _pixels; }
    // Pixel at (x, y), y counted from the top; out-of-range reads answer transparent black.
    uint32_t pixelAt(int x, int y) const;
    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

private:
    bool decodePNG(const unsigned char* data, size_t length, const ImageLimits& limits);
    bool decodeJPEG(const unsigned char* data, size_t length, const ImageLimits& limits);

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

inline ImageLimits ImageLimits::asset() { return {Image::MAX_SIDE, MAX_SCANS}; }

// Packs RGBA into one value as 0xRRGGBBAA (what pixelAt answers).
constexpr uint32_t packRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}

}  // namespace engine
