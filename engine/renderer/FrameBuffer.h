#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An off-screen picture the renderer draws into: an RGBA colour texture and
// an 8-bit stencil for clipping. The frame itself and every render texture
// are one. Needs the current context.
class FrameBuffer {
public:
    // Null and a log line when the size is not positive, exceeds the
    // context's maximum texture size or the buffer is incomplete.
    static std::unique_ptr<FrameBuffer> create(int width, int height);
    ~FrameBuffer();

    void bind() const;
    int width() const { return _width; }
    int height() const { return _height; }
    unsigned int texture() const { return _texture; }

    // The pixels as RGBA rows from the top. The buffer holds premultiplied
    // colours; with `straight` they are divided back by their alpha.
    std::vector<uint8_t> readPixels(bool straight) const;

private:
    FrameBuffer() = default;

    unsigned int _framebuffer = 0;
    unsigned int _texture = 0;
    unsigned int _stencil = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
