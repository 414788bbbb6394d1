#pragma once
#include <cstdint>
#include <vector>

#include "textures/Texture2D.h"

namespace engine {

// The bytes a picture takes on the GPU in each pixel format.
unsigned int bytesPerPixel(Texture2D::PixelFormat format);
const char* pixelFormatName(Texture2D::PixelFormat format);

// A straight-alpha RGBA8 picture as the texels uploaded in a pixel format:
// colours premultiplied by alpha (RGBA8888, RGBA4444; RGB565 drops the alpha
// after premultiplying, which is the picture over black), A8 keeps only alpha.
std::vector<uint8_t> texelsForUpload(const Image& image, Texture2D::PixelFormat format);

}  // namespace engine
