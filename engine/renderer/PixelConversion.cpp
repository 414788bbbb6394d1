/*
 * Turns straight-alpha RGBA8 pictures into the bytes GL takes for a texture format.
 * texelsForUpload() premultiplies at 8 bits and then cuts down to the format's bits, sizing its
 * output with bytesPerPixel(), so the two must agree on a format's size. Rows are packed without
 * padding, which the upload has to allow for.
 */
#include "renderer/PixelConversion.h"

#include <cstring>

namespace engine {

namespace {
uint8_t premultiply(uint8_t channel, uint8_t alpha)
{
    // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and gives 101, where plain
    // division gives 100.
    return uint8_t((unsigned(channel) * alpha + 127) / 255);
}

// 8 bits down to `bits`, rounded to the nearest level.
unsigned int quantise(uint8_t value, unsigned int bits)
{
    // For 4 bits the top level is 15: 128 becomes (1920 + 127) / 255 = 8, and 255 stays full at
    // 15.
    const unsigned int levels = (1u << bits) - 1;
    return (unsigned(value) * levels + 127) / 255;
}

void put16(std::vector<uint8_t>& out, size_t at, unsigned int value)
{
    // GL reads 16-bit texels in the machine's byte order.
    const uint16_t texel = uint16_t(value);
    // `at` is a byte offset, so callers pass the pixel index times 2.
    std::memcpy(&out[at], &texel, 2);
}
}  // namespace

unsigned int bytesPerPixel(Texture2D::PixelFormat format)
{
    switch (format) {
    case Texture2D::PixelFormat::RGBA8888: return 4;
    case Texture2D::PixelFormat::RGBA4444: return 2;
    case Texture2D::PixelFormat::RGB565: return 2;
    case Texture2D::PixelFormat::A8: return 1;
    }
    return 4;
}

const char* pixelFormatName(Texture2D::PixelFormat format)
{
    switch (format) {
    case Texture2D::PixelFormat::RGBA8888: return "RGBA8888";
    case Texture2D::PixelFormat::RGBA4444: return "RGBA4444";
    case Texture2D::PixelFormat::RGB565: return "RGB565";
    case Texture2D::PixelFormat::A8: return "A8";
    }
    return "RGBA8888";
}

std::vector<uint8_t> texelsForUpload(const Image& image, Texture2D::PixelFormat format)
{
    const std::vector<uint8_t>& rgba = image.getData();
    const size_t pixels = size_t(image.getWidth()) * size_t(image.getHeight());
    std::vector<uint8_t> out(pixels * bytesPerPixel(format));
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * 4];
        const uint8_t a = p[3];
        const uint8_t r = premultiply(p[0], a), g = premultiply(p[1], a), b = premultiply(p[2], a);
        switch (format) {
        case Texture2D::PixelFormat::RGBA8888:
            out[i * 4] = r;
            out[i * 4 + 1] = g;
            out[i * 4 + 2] = b;
            out[i * 4 + 3] = a;
            break;
        case Texture2D::PixelFormat::RGBA4444:
            // Red sits in the top four bits and alpha in the lowest: opaque red is 0xF00F.
            put16(out, i * 2, quantise(r, 4) << 12 | quantise(g, 4) << 8 | quantise(b, 4) << 4 | quantise(a, 4));
            break;
        case Texture2D::PixelFormat::RGB565:
            // Green has six bits, one more than red and blue: pure green is 0x07E0.
            put16(out, i * 2, quantise(r, 5) << 11 | quantise(g, 6) << 5 | quantise(b, 5));
            break;
        case Texture2D::PixelFormat::A8:
            out[i] = a;
            break;
        }
    }
    return out;
}

}  // namespace engine
