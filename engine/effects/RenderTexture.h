#pragma once
#include <memory>
#include <string>

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"

namespace engine {

class FrameBuffer;

// An off-screen picture (a frame buffer object) that nodes are drawn into:
// between begin() and end(), every node->visit() lands here, with (0, 0) at
// the picture's bottom-left and one point per content-scale pixels. The
// picture reads back as an Image (straight alpha, rows from the top).
// Without a renderer nothing is drawn and the picture keeps its clear colour.
class RenderTexture : public Node {
public:
    // Width and height in points (pixels are points × content scale). Null
    // for a non-positive size or one larger than the renderer allows.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);
    ~RenderTexture() override;

    // Drawing goes here until end(); begin/end pairs may nest inside a frame.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the whole picture with one colour (components 0..1).
    void clear(float r, float g, float b, float a);

    // The picture as drawn so far (kept by this node); a copy with newImage().
    Image* getImage() const;
    Image* newImage() const;
    // A sprite over a texture of the current picture (made on each call).
    Sprite* getSprite();
    // Writes the picture as PNG, atomically, where FileUtils::outputPathFor
    // allows (a plain name lands in the writable folder). False and a log
    // line on failure.
    bool saveToFile(const std::string& path) const;

private:
    bool ensureBuffer();

    std::unique_ptr<FrameBuffer> _buffer;
    mutable RefPtr<Image> _image;
    // The frame buffer holds pixels not yet read into _image.
    mutable bool _imageStale = false;
    RefPtr<Sprite> _sprite;
    int _pixelsWide = 0, _pixelsHigh = 0;
    bool _drawing = false;
};

}  // namespace engine
