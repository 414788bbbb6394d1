// Picture decoding against pictures written here with libpng and libjpeg:
// every PNG colour type, bit depth and interlacing, with and without
// transparency and a gamma chunk, each compared pixel by pixel with what its
// samples mean; damaged files refused; JPEG scans and the limits of each use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "JpegWriting.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "textures/Image.h"

using namespace engine;

namespace {

constexpr int kWidth = 13;  // odd sizes reach every pass of the interlacing
constexpr int kHeight = 11;

// One picture to write and check. The transparency flag means one alpha for each entry in a
// palette picture and a single transparent colour in a gray or RGB one. It stays false for the
// types that carry their own alpha channel.
struct PngCase {
    int colour;  // PNG_COLOR_TYPE_*
    int depth;
    bool interlaced;
    bool transparentColour;  // a tRNS chunk
    double gamma;            // a gAMA chunk when above 0
};

std::string nameOf(const PngCase& c)
{
    // Indexed by the PNG colour type number, of which 0, 2, 3, 4 and 6 exist; the question marks
    // fill the unused 1 and 5. An 8-bit interlaced RGB case without a gamma chunk reads "rgb 8-bit
    // interlaced gamma 0.00000".
    static const char* const kinds[] = {"gray", "?", "rgb", "palette", "gray+alpha", "?", "rgba"};
    char name[96];
    std::snprintf(name, sizeof name, "%s %d-bit%s%s gamma %.5f", kinds[c.colour], c.depth,
                  c.interlaced ? " interlaced" : "", c.transparentColour ? " tRNS" : "", c.gamma);
    return name;
}

int channelsOf(int colour)
{
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette index
    }
}

// The sample of channel `ch` at (x, y): spread over the whole range, with
// the extremes present, and never twice the transparent colour by accident.
unsigned sampleAt(int x, int y, int ch, int depth)
{
    const unsigned top = (1u << depth) - 1;
    // The product wraps at 32 bits, which is well defined for unsigned numbers. The modulus is a
    // power of two and keeps just the low bits, so the shift first brings better mixed bits down.
    // The result depends on the arguments alone, which lets the writer and the expected pixels
    // compute the same sample without sharing a picture.
    return (unsigned(x * 37 + y * 101 + ch * 59) * 2654435761u >> 7) % (top + 1);
}

// The cap also keeps the entry formulas inside a byte: for i = 15 they give the colour (240, 30,
// 131) and the alpha 255. An 8-bit palette picture therefore has 16 entries, not 256.
constexpr int kMostPaletteEntries = 16;
int paletteSize(int depth) { return std::min(kMostPaletteEntries, 1 << depth); }
png_color paletteEntry(int i) { return {png_byte(i * 16), png_byte(255 - i * 15), png_byte((i * 77) % 256)}; }
png_byte paletteAlpha(int i) { return png_byte(i * 17); }

// The transparent colour of a tRNS chunk: the sample values of pixel (0, 0).
png_color_16 transparentOf(const PngCase& c)
{
    // Gray and red both come from channel 0, and libpng uses the fields that suit the colour type.
    // Taking the values from a real pixel ensures that at least one pixel of the picture is
    // transparent.
    png_color_16 t{};
    t.gray = png_uint_16(sampleAt(0, 0, 0, c.depth));
    t.red = png_uint_16(sampleAt(0, 0, 0, c.depth));
    t.green = png_uint_16(sampleAt(0, 0, 1, c.depth));
    t.blue = png_uint_16(sampleAt(0, 0, 2, c.depth));
    return t;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng hands back the pointer given to png_set_write_fn, here the output vector, which must
    // live until the writing ends.
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Encodes one case to PNG bytes in memory. The samples come from sampleAt(), just as in
// expectedPixel(), so the two must change together. An empty result means that libpng reported an
// error.
std::vector<unsigned char> writePng(const PngCase& c)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns a nonzero
    // value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, c.depth, c.colour,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (c.colour == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        std::vector<png_byte> alpha;
        for (int i = 0; i < paletteSize(c.depth); ++i) {
            palette.push_back(paletteEntry(i));
            alpha.push_back(paletteAlpha(i));
        }
        png_set_PLTE(png, info, palette.data(), paletteSize(c.depth));
        if (c.transparentColour) png_set_tRNS(png, info, alpha.data(), paletteSize(c.depth), nullptr);
    } else if (c.transparentColour) {
        png_color_16 t = transparentOf(c);
        png_set_tRNS(png, info, nullptr, 0, &t);
    }
    if (c.gamma > 0) png_set_gAMA(png, info, c.gamma);
    // Writes the header chunks, so the palette, transparency and gamma have to be set before this.
    png_write_info(png, info);
    const int channels = channelsOf(c.colour);
    const int bitsPerPixel = channels * c.depth;
    // Rows are rounded up to whole bytes: 13 pixels of 1 bit need (13 + 7) / 8 = 2. They start as
    // zeros because samples shorter than 16 bits are put in with |= below.
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>((kWidth * bitsPerPixel + 7) / 8));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int ch = 0; ch < channels; ++ch) {
                unsigned v = sampleAt(x, y, ch, c.depth);
                // Keeps the index inside the palette. expectedPixel() applies the same reduction,
                // or the two would name different entries.
                if (c.colour == PNG_COLOR_TYPE_PALETTE) v %= unsigned(paletteSize(c.depth));
                const size_t bit = size_t(x * channels + ch) * c.depth;
                if (c.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][bit / 8] = png_byte(v >> 8);
                    rows[y][bit / 8 + 1] = png_byte(v);
                } else {
                    // Small samples fill a byte from its high bits down. At 2 bits, the pixel x =
                    // 1 starts at bit 2 and is shifted left by 8 - 2 - 2 = 4. At 8 bits the shift
                    // is 0.
                    rows[y][bit / 8] |= png_byte(v << (8 - c.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Takes the whole picture at once, so libpng itself makes the passes of an interlaced one.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What one sample means on an sRGB screen, 0..255: without a gamma chunk
// the samples are sRGB already; with one they are corrected for it.
double shown(unsigned v, int depth, double gamma)
{
    // The exponent is 1 for a gamma of 1 / 2.2, which leaves the samples as they are. For a gamma
    // of 1 it is 1 / 2.2, so a level of 0.5 is shown as about 186 instead of 127.5.
    const double level = double(v) / double((1u << depth) - 1);
    return 255.0 * (gamma > 0 ? std::pow(level, 1.0 / (gamma * 2.2)) : level);
}

// Works out a pixel from the samples alone, without any decoder, in floating point with a single
// rounding at the end. It must cover the same choices as writePng().
uint32_t expectedPixel(const PngCase& c, int x, int y)
{
    double rgb[3];
    double alpha = 255;
    if (c.colour == PNG_COLOR_TYPE_PALETTE) {
        const int i = int(sampleAt(x, y, 0, c.depth) % unsigned(paletteSize(c.depth)));
        const png_color e = paletteEntry(i);
        const png_byte channels[3] = {e.red, e.green, e.blue};
        // Palette colours are 8 bits a channel whatever the depth of the index, hence the 8 here.
        // Gamma applies to the entry's colour, not to the index.
        for (int k = 0; k < 3; ++k) rgb[k] = shown(channels[k], 8, c.gamma);
        if (c.transparentColour) alpha = paletteAlpha(i);
    } else {
        // A gray picture has one colour sample, which is repeated for red, green and blue.
        const bool gray = !(c.colour & PNG_COLOR_MASK_COLOR);
        for (int k = 0; k < 3; ++k) rgb[k] = shown(sampleAt(x, y, gray ? 0 : k, c.depth), c.depth, c.gamma);
        // Alpha is the channel after the colours: 1 in gray, 3 in RGB. It is linear coverage and
        // not light, so the gamma of 0 keeps the correction away from it.
        if (c.colour & PNG_COLOR_MASK_ALPHA) alpha = shown(sampleAt(x, y, gray ? 1 : 3, c.depth), c.depth, 0);
        if (c.transparentColour) {
            const png_color_16 t = transparentOf(c);
            // Compared at the full depth of the file. Two 16-bit samples that differ in the low
            // byte alone round to nearly the same 8-bit value, yet just one of them may be the
            // transparent colour.
            const bool same = gray ? sampleAt(x, y, 0, c.depth) == t.gray
                                   : sampleAt(x, y, 0, c.depth) == t.red && sampleAt(x, y, 1, c.depth) == t.green &&
                                         sampleAt(x, y, 2, c.depth) == t.blue;
            alpha = same ? 0 : 255;
        }
    }
    return packRGBA(uint8_t(std::lround(rgb[0])), uint8_t(std::lround(rgb[1])), uint8_t(std::lround(rgb[2])),
                    uint8_t(std::lround(alpha)));
}

// The largest difference in any of the four bytes, so errors in several channels do not add up.
// 0xFF000010 against 0xFE000013 gives 3.
int channelDistance(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// Combines each colour type with its permitted depths, both interlacings, transparency where
// possible and three gammas. That makes 11 × 2 × 2 × 3 = 132 cases for the types that can have a
// transparency chunk and 4 × 2 × 3 = 24 for those with an alpha channel, 156 together.
std::vector<PngCase> everyPngKind()
{
    struct Kind {
        int colour;
        std::vector<int> depths;
        bool canHaveTransparentColour;
    };
    const Kind kinds[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},  {PNG_COLOR_TYPE_RGB, {8, 16}, true},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},   {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
    };
    std::vector<PngCase> cases;
    for (const Kind& kind : kinds) {
        for (int depth : kind.depths) {
            for (bool interlaced : {false, true}) {
                for (bool transparent : {false, true}) {
                    // PNG does not allow a transparency chunk beside a full alpha channel.
                    if (transparent && !kind.canHaveTransparentColour) continue;
                    // no gamma chunk, one that says sRGB-like, one that says linear light
                    for (double gamma : {0.0, 1 / 2.2, 1.0}) cases.push_back({kind.colour, depth, interlaced, transparent, gamma});
                }
            }
        }
    }
    return cases;
}

class PictureDecodingTest : public ::testing::Test {
protected:
    // Empties the pool after each test, so autoreleased objects do not pile up from one test to
    // the next.
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(PictureDecodingTest, EveryKindOfPngReadsAsItsSamplesMean)
{
    for (const PngCase& c : everyPngKind()) {
        const std::vector<unsigned char> bytes = writePng(c);
        ASSERT_FALSE(bytes.empty()) << nameOf(c);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size(), "case")) << nameOf(c);
        // The size is asserted first because the loops below read pixels up to these bounds.
        ASSERT_EQ(image->getWidth(), kWidth);
        ASSERT_EQ(image->getHeight(), kHeight);
        // Samples of 8 bits or fewer are exact; rounding 16 bits to 8 and the
        // decoder's gamma tables may differ from the exact value by one, and
        // its 16-bit gamma tables, which drop low bits, by a few in the darkest
        // levels of a linear-light picture.
        const int tolerance = c.depth == 16 && c.gamma > 0 ? 4 : c.depth == 16 || c.gamma > 0 ? 1 : 0;
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t want = expectedPixel(c, x, y), got = image->pixelAt(x, y);
                // The counter advances for mismatches alone, since && stops before it otherwise.
                // The first three are printed in detail and the rest are just counted, which keeps
                // a wholly wrong picture from flooding the output.
                if (channelDistance(want, got) > tolerance && wrong++ < 3) {
                    ADD_FAILURE() << nameOf(c) << " at " << x << "," << y << ": " << std::hex << got << " for " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << nameOf(c);
    }
}

namespace {

// A PNG's chunks as (offset, length) of each whole chunk (length, type, data, CRC).
struct Chunk {
    size_t at;
    // Counts the data bytes only; the whole chunk is 12 longer, with 4 each for length, type and
    // checksum.
    uint32_t length;
    std::string type;
};

std::vector<Chunk> chunksOf(const std::vector<unsigned char>& png)
{
    std::vector<Chunk> chunks;
    // The first chunk follows the 8-byte signature. A header chunk at 8 with 13 bytes of data puts
    // the next one at 8 + 12 + 13 = 33. Fewer than 12 bytes left cannot hold a chunk, which ends
    // the walk.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        chunks.push_back({at, length, std::string(reinterpret_cast<const char*>(&png[at + 4]), 4)});
        at += 12 + length;
    }
    return chunks;
}

// Answers the first chunk of the type as a reference into the caller's vector, which must outlive
// it. It throws when there is none, so a test cannot go on with a wrong offset.
const Chunk& chunk(const std::vector<Chunk>& chunks, const std::string& type)
{
    for (const Chunk& c : chunks)
        if (c.type == type) return c;
    throw std::runtime_error("no " + type);
}

std::vector<unsigned char> withTextChunk(std::vector<unsigned char> png)
{
    // The offset is copied out within this statement, before the temporary list it comes from is
    // destroyed.
    const size_t end = chunk(chunksOf(png), "IEND").at;
    // A length of 5, the type, then the data: the keyword "a", its terminating zero and the text
    // "bcd".
    std::vector<unsigned char> text = {0, 0, 0, 5, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 'd'};
    // The checksum covers the type and the data, 4 + 5 = 9 bytes, but not the length field.
    const uLong crc = crc32(0, text.data() + 4, 9);
    for (int shift = 24; shift >= 0; shift -= 8) text.push_back(static_cast<unsigned char>(crc >> shift));
    png.insert(png.begin() + long(end), text.begin(), text.end());
    return png;
}

}  // namespace

TEST_F(PictureDecodingTest, DamagedPngsAreRefused)
{
    // The picture has only 13 × 11 × 3 = 429 bytes of samples, so its data goes into one IDAT
    // chunk, and removing that chunk removes the picture data altogether.
    const std::vector<unsigned char> good = withTextChunk(writePng({PNG_COLOR_TYPE_RGB, 8, true, false, 0}));
    const std::vector<Chunk> chunks = chunksOf(good);
    const Chunk& idat = chunk(chunks, "IDAT");
    const Chunk& text = chunk(chunks, "tEXt");
    // Each change works on its own copy of the good file. The offsets found above thus hold for
    // every case, and one damage is tested at a time.
    auto damaged = [&](auto change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        return bytes;
    };
    // From a chunk's offset, the length field comes first, with its highest byte in front, the
    // data starts at + 8 and the checksum at + 8 + length. Setting the first length byte to 0x7F
    // therefore claims over two billion bytes, and cutting the last 12 bytes removes exactly the
    // empty end chunk.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"a bad checksum on the picture data", damaged([&](auto& b) { b[idat.at + 8 + idat.length] ^= 1; })},
        {"a bad checksum on a text chunk", damaged([&](auto& b) { b[text.at + 8 + text.length + 3] ^= 0x80; })},
        {"a data byte changed under its checksum", damaged([&](auto& b) { b[idat.at + 8 + idat.length / 2] ^= 0x10; })},
        {"a chunk length past the end of the file", damaged([&](auto& b) { b[idat.at] = 0x7F; })},
        {"a chunk length one short", damaged([&](auto& b) { b[idat.at + 3] -= 1; })},
        {"no picture data", damaged([&](auto& b) { b.erase(b.begin() + long(idat.at), b.begin() + long(idat.at + 12 + idat.length)); })},
        {"cut in the picture data", damaged([&](auto& b) { b.resize(idat.at + 8 + idat.length / 2); })},
        {"cut before the end chunk", damaged([&](auto& b) { b.resize(b.size() - 12); })},
    };
    RefPtr<Image> image(Image::create());
    // Proves that the undamaged file decodes, so the refusals below come from the damage. It also
    // leaves pixels in the image, which the first refused file must clear.
    ASSERT_TRUE(image->initWithImageData(good.data(), good.size(), "good"));
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size(), "damaged")) << c.name;
        EXPECT_TRUE(image->getData().empty()) << c.name;
        EXPECT_TRUE(logs.contains("Image: cannot decode damaged")) << c.name;
    }
}

namespace {

// A progressive JPEG of 1 + 3 x `acScansPerComponent` scans.
std::vector<unsigned char> progressiveJpeg(int side, int acScansPerComponent)
{
    return jpegwriting::writeJpeg(side, side, [](int x, int y, uint8_t* rgb) {
        // The channels rise at different rates across a row: pixel (2, 1) gets 3, 5 and 7.
        for (int k = 0; k < 3; ++k) rgb[k] = static_cast<uint8_t>((x * (k + 1) + y) & 0xFF);
    }, acScansPerComponent);
}

}  // namespace

TEST_F(PictureDecodingTest, EachUseHasItsLimitsOfSizeAndScans)
{
    const ImageLimits asset = ImageLimits::asset(), profile = ImageLimits::profilePicture();
    EXPECT_EQ(asset.maxSide, Image::MAX_SIDE);
    EXPECT_EQ(profile.maxSide, 512);
    // A picture has 1 + 3n scans, so (MAX_SCANS - 1) / 3, rounded down, is the largest n that
    // stays within the limit, and one more exceeds it. 63 makes 1 + 189 = 190. The 513-pixel
    // picture is tried under both limits, which shows that the limit and not the file causes the
    // refusal. The PNG is 13 wide and 11 high, so against a side of 12 its width alone is too
    // large.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        ImageLimits limits;
        bool decodes;
    } cases[] = {
        {"a plain progressive picture (10 scans)", progressiveJpeg(64, 3), asset, true},
        {"as many scans as allowed", progressiveJpeg(16, (ImageLimits::MAX_SCANS - 1) / 3), asset, true},
        {"one scan past them", progressiveJpeg(16, (ImageLimits::MAX_SCANS - 1) / 3 + 1), asset, false},
        {"190 scans", progressiveJpeg(16, 63), asset, false},
        {"a profile picture as large as allowed", progressiveJpeg(512, 3), profile, true},
        {"a profile picture past its side", progressiveJpeg(513, 3), profile, false},
        {"the same picture as a patch picture", progressiveJpeg(513, 3), asset, true},
        {"a PNG profile picture past its side",
         writePng({PNG_COLOR_TYPE_GRAY, 8, false, false, 0}), ImageLimits{12, ImageLimits::MAX_SCANS}, false},
    };
    for (const Case& c : cases) {
        // A new image for each case, so no result can depend on the picture decoded before.
        RefPtr<Image> image(Image::create());
        EXPECT_EQ(image->initWithImageData(c.bytes.data(), c.bytes.size(), "picture", c.limits), c.decodes) << c.name;
    }
}
