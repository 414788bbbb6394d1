#include "textures/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {
// Compressed data holds a bounded number of pixels per byte: deflate expands
// at most about 1032 times, and a JPEG needs at least a bit or two per 8x8
// block (arithmetic coding of a flat picture a little less). Sizes past these
// are a damaged or hostile header, refused before allocating the picture.
constexpr uint64_t kPngRawBytesPerByte = 1100;
constexpr uint64_t kJpegPixelsPerByte = 4096;

bool sideInRange(uint64_t width, uint64_t height, const ImageLimits& limits)
{
    const uint64_t side = uint64_t(std::min(limits.maxSide, Image::MAX_SIDE));
    return width > 0 && height > 0 && width <= side && height <= side;
}
}  // namespace

Image* Image::create()
{
    return createAutoreleased<Image>();
}

Image* Image::createFilled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Image* image = create();
    image->_width = width > 0 ? width : 0;
    image->_height = height > 0 ? height : 0;
    image->_pixels.resize(size_t(image->_width) * image->_height * 4);
    for (size_t i = 0; i < image->_pixels.size(); i += 4) {
        image->_pixels[i] = r;
        image->_pixels[i + 1] = g;
        image->_pixels[i + 2] = b;
        image->_pixels[i + 3] = a;
    }
    return image;
}

bool Image::initWithImageFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageData(const unsigned char* data, size_t length, const std::string& nameForLog,
                              const ImageLimits& limits)
{
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = false;
    if (data && length >= 8 && std::memcmp(data, pngSignature, 8) == 0) {
        ok = decodePNG(data, length, limits);
    } else if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        ok = decodeJPEG(data, length, limits);
    }
    if (!ok) {
        _width = _height = 0;
        _pixels.clear();
        log("Image: cannot decode %s", nameForLog.c_str());
    }
    return ok;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return false;
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + size_t(width) * height * 4);
    return true;
}

// PNG through libpng's classic reader with the transforms spelled out: the
// simplified reader of Debian's libpng decodes interlaced 16-bit pictures
// wrongly, and takes 16-bit samples without a gamma chunk for linear light
// (1/255 would show as 20/255).
namespace {
struct PngSource {
    const unsigned char* data;
    size_t length;
    size_t at;
};

void pngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->length - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngIgnoreWarning(png_structp, png_const_charp) {}

// Every sample ends as 8-bit RGBA, gamma-corrected for an sRGB screen only
// when the file names a gamma of its own.
void setRgba8Transforms(png_structp png, png_infop info)
{
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparentColour) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    double fileGamma = 0;
    if (png_get_valid(png, info, PNG_INFO_sRGB) == 0 && png_get_gAMA(png, info, &fileGamma) && fileGamma > 0)
        png_set_gamma(png, PNG_DEFAULT_sRGB, fileGamma);
}
}  // namespace

bool Image::decodePNG(const unsigned char* data, size_t length, const ImageLimits& limits)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngIgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp so a longjmp never skips their construction.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    PngSource source{data, length, 0};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    // A checksum that does not match is damage, in any chunk.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The filtered rows (one filter byte each) must fit what the file's bytes can inflate to.
    const uint64_t rawBytes = uint64_t(height) * (1 + png_get_rowbytes(png, info));
    if (!sideInRange(width, height, limits) || rawBytes > uint64_t(length) * kPngRawBytesPerByte) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    setRgba8Transforms(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "not RGBA8 after the transforms");
    pixels.resize(size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    _width = int(width);
    _height = int(height);
    _pixels = std::move(pixels);
    return true;
}

namespace {
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// The progress monitor of one decoding: it stops a picture of too many scans.
struct JpegScanLimit {
    jpeg_progress_mgr monitor;
    int maxScans;
};

void jpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

// A warning is corrupt or missing data (libjpeg would fill the picture with
// grey and go on): the decoding stops there.
void jpegStopAtWarnings(j_common_ptr info, int level)
{
    if (level < 0) jpegErrorExit(info);
}

void jpegCountScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > reinterpret_cast<JpegScanLimit*>(info->progress)->maxScans)
        jpegErrorExit(info);
}
}  // namespace

bool Image::decodeJPEG(const unsigned char* data, size_t length, const ImageLimits& limits)
{
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    JpegScanLimit scans{{}, limits.maxScans};
    scans.monitor.progress_monitor = jpegCountScans;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegErrorExit;
    trap.manager.emit_message = jpegStopAtWarnings;
    // Declared before setjmp so a longjmp never skips their construction.
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &scans.monitor;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!sideInRange(info.image_width, info.image_height, limits) ||
        uint64_t(info.image_width) * info.image_height > uint64_t(length) * kJpegPixelsPerByte) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    if (!sideInRange(info.output_width, info.output_height, limits) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels.resize(size_t(width) * height * 4);
    row.resize(size_t(width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rowPointer = row.data();
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, &rowPointer, 1);
        uint8_t* out = pixels.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            out[x * 4] = row[x * 3];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    return true;
}

bool Image::saveToPNG(const std::string& path) const
{
    if (_width <= 0 || _height <= 0) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    const std::string temporary = path + ".tmp";
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(_width);
    png.height = png_uint_32(_height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, temporary.c_str(), 0, _pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        std::remove(temporary.c_str());
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    FileUtils::getInstance()->purgeCachedEntries();
    return true;
}

uint32_t Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const uint8_t* p = _pixels.data() + (size_t(y) * _width + x) * 4;
    return packRGBA(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (size_t(y) * _width + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace engine
