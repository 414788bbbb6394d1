#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "textures/Image.h"

namespace engine {

// A picture ready for nodes. The texture keeps its decoded Image, so nodes can
// read pixels and make tinted copies; the renderer uploads a GPU copy in the
// recorded pixel format and sampling parameters the first time it is drawn.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGBA4444, RGB565, A8 };
    // GL sampling parameters, applied to the GPU copy.
    struct TexParams {
        unsigned int minFilter;
        unsigned int magFilter;
        unsigned int wrapS;
        unsigned int wrapT;
    };
    static constexpr unsigned int LINEAR = 0x2601, NEAREST = 0x2600, LINEAR_MIPMAP_LINEAR = 0x2703,
                                  CLAMP_TO_EDGE = 0x812F, REPEAT = 0x2901;

    // An auto-released texture over the image (kept by reference); null for an empty image.
    static Texture2D* createWithImage(Image* image);
    bool init() { return true; }
    bool initWithImage(Image* image);
    ~Texture2D() override;

    int getPixelsWide() const { return _image ? _image->getWidth() : 0; }
    int getPixelsHigh() const { return _image ? _image->getHeight() : 0; }
    // Size in points: pixels divided by the content scale factor in force when made.
    Size getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    Image* getImage() const { return _image.get(); }

    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // The GPU copy gets mipmaps (uploaded again on the next draw).
    void generateMipmap()
    {
        _hasMipmaps = true;
        ++_contentVersion;
    }
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParams() const { return _params; }
    bool hasMipmaps() const { return _hasMipmaps; }
    bool isAntiAliased() const { return _params.magFilter == LINEAR; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    // Changes the recorded format (glyph atlases are A8); the GPU copy follows on the next draw.
    void setPixelFormat(PixelFormat format) { _pixelFormat = format; }
    // Bytes the picture takes on the GPU in its pixel format.
    size_t getBytes() const;

    // --- the GPU copy -------------------------------------------------------
    // Frees it; a later draw uploads the picture again.
    void releaseGLTexture();
    bool isUploaded() const { return _gpu.name != 0; }
    // The image's pixels changed (a glyph atlas grew): the next draw uploads them.
    void markContentChanged() { ++_contentVersion; }

    // The format new textures are recorded with (pixels stay RGBA8 in memory).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    // The director's content scale factor: pixels per point for new textures (2 for HD art).
    static void setContentScaleFactor(float scale);
    static float getContentScaleFactor();

    // Where the texture came from (cache key), for logs.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

private:
    friend class Renderer;
    // Kept by the renderer: the GL name, of which context, and what was uploaded.
    struct GpuCopy {
        unsigned int name = 0;
        unsigned int generation = 0;
        unsigned int version = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        bool paramsApplied = false;
        bool refused = false;  // larger than the context allows
    };

    RefPtr<Image> _image;
    Size _contentSize;
    TexParams _params{LINEAR, LINEAR, CLAMP_TO_EDGE, CLAMP_TO_EDGE};
    bool _hasMipmaps = false;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    std::string _path;
    GpuCopy _gpu;
    unsigned int _contentVersion = 0;
};

}  // namespace engine
