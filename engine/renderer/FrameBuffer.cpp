/*
 * Builds off-screen targets made of a colour texture and a stencil, and reads them back as pixels.
 * create() needs the shared context and hands out an object once GL reports the buffer complete,
 * so bind() and readPixels() test nothing. bind() leaves its binding and viewport in force,
 * whereas create() and readPixels() put the earlier frame buffer back.
 */
#include "renderer/FrameBuffer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "renderer/RenderContext.h"

namespace engine {

std::unique_ptr<FrameBuffer> FrameBuffer::create(int width, int height)
{
    RenderContext* context = RenderContext::shared();
    if (!context || width <= 0 || height <= 0) return nullptr;
    if (width > context->maxTextureSize() || height > context->maxTextureSize()) {
        log("Renderer: a %dx%d picture exceeds the maximum size %d; not drawn", width, height,
            context->maxTextureSize());
        return nullptr;
    }
    // From here on an early return destroys `made`, whose destructor frees the GL names generated
    // so far.
    std::unique_ptr<FrameBuffer> made(new FrameBuffer());
    made->_width = width;
    made->_height = height;
    // The caller may be drawing into another buffer, so that binding is saved here and put back
    // before the status is judged.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &made->_texture);
    glBindTexture(GL_TEXTURE_2D, made->_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // ES 2 samples sizes that are not powers of two only with clamped edges and a filter without
    // mipmaps; the default filter needs mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &made->_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, made->_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &made->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made->_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->_texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made->_stencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Renderer: a %dx%d frame buffer is incomplete (0x%04X); not drawn", width, height, unsigned(status));
        return nullptr;
    }
    return made;
}

FrameBuffer::~FrameBuffer()
{
    // Asking existing() rather than shared() keeps a late destruction from opening a new context.
    if (!RenderContext::existing()) return;  // the context (and all it held) is gone
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_stencil) glDeleteRenderbuffers(1, &_stencil);
    if (_texture) glDeleteTextures(1, &_texture);
}

void FrameBuffer::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

std::vector<uint8_t> FrameBuffer::readPixels(bool straight) const
{
    const size_t row = size_t(_width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(_height));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Rows are width * 4 bytes, so an alignment of 4 adds no padding and `row` is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    std::vector<uint8_t> pixels(bottomUp.size());
    for (int y = 0; y < _height; ++y) {
        // GL delivers the bottom row first: with a height of 3, row 0 is copied from row 2.
        std::memcpy(&pixels[size_t(y) * row], &bottomUp[size_t(_height - 1 - y) * row], row);
    }
    if (straight) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned alpha = pixels[i + 3];
            if (alpha == 0 || alpha == 255) continue;
            // Half the alpha is added to round: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
            // channel above its alpha would pass 255, hence the cap.
            for (size_t c = 0; c < 3; ++c) pixels[i + c] = uint8_t(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha));
        }
    }
    return pixels;
}

}  // namespace engine
