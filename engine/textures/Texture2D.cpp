/*
 * Ties a decoded image to the record of its GPU copy. Creating a texture only stores the image,
 * its size in points and the default pixel format; uploading is left to the renderer. The
 * parameter setters mark the sampling state as not applied, and releasing the copy resets the
 * whole record, so the texture counts as not uploaded.
 */
#include "textures/Texture2D.h"

#include "renderer/PixelConversion.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

namespace engine {

namespace {
Texture2D::PixelFormat defaultPixelFormat = Texture2D::PixelFormat::RGBA8888;
}  // namespace

Texture2D* Texture2D::createWithImage(Image* image)
{
    Texture2D* texture = createAutoreleased<Texture2D>();
    if (!texture->initWithImage(image)) return nullptr;
    return texture;
}

bool Texture2D::initWithImage(Image* image)
{
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    _image = image;
    // 512 pixels at a factor of 2 give 256 points; a later change of the factor leaves this size
    // alone.
    _contentSize = Size(image->getWidth() / getContentScaleFactor(), image->getHeight() / getContentScaleFactor());
    _pixelFormat = defaultPixelFormat;
    return true;
}

Texture2D::~Texture2D()
{
    releaseGLTexture();
}

size_t Texture2D::getBytes() const
{
    return size_t(getPixelsWide()) * size_t(getPixelsHigh()) * bytesPerPixel(_pixelFormat);
}

void Texture2D::releaseGLTexture()
{
    Renderer::deleteTexture(_gpu.name, _gpu.generation);
    _gpu = GpuCopy();
}

void Texture2D::setTexParameters(const TexParams& params)
{
    _params = params;
    _gpu.paramsApplied = false;
}

void Texture2D::setAntiAliasTexParameters()
{
    _gpu.paramsApplied = false;
    // Picks the mipmap filter only if generateMipmap() was called before; the wrap modes are kept.
    _params.minFilter = _hasMipmaps ? LINEAR_MIPMAP_LINEAR : LINEAR;
    _params.magFilter = LINEAR;
}

void Texture2D::setAliasTexParameters()
{
    _gpu.paramsApplied = false;
    _params.minFilter = NEAREST;
    _params.magFilter = NEAREST;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { defaultPixelFormat = format; }
Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return defaultPixelFormat; }
void Texture2D::setContentScaleFactor(float scale) { Director::getInstance()->setContentScaleFactor(scale); }

float Texture2D::getContentScaleFactor()
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Zero or a negative factor counts as 1, since sizes are divided by it.
    return scale > 0 ? scale : 1.0f;
}

}  // namespace engine
