#pragma once
#include <string>

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"

namespace engine {

// An off-screen RGBA8 picture that nodes can be drawn into by a software
// blit: every visible sprite in the drawn tree is copied through its world
// transform (scale, rotation, flips, colour and opacity), blended over what
// is there. Its sprite shows the result, so it can be added to the scene.
class RenderTexture : public Node {
public:
    // Width and height in points (pixels are points × content scale). Null for a non-positive size.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    // Drawing is only allowed between begin and end (the usual bracket).
    void begin();
    void end();
    void clear(float r, float g, float b, float a);
    // Draws the node and its visible subtree, placed by its world transform.
    void drawNode(Node* node);

    // The picture (kept by this node); a copy with newImage().
    Image* getImage() const { return _image.get(); }
    Image* newImage() const;
    // A sprite over a texture of the current picture (made on each call).
    Sprite* getSprite();
    // Writes the picture as PNG (atomically): a plain name into the writable
    // folder, an absolute path as it is. False and a log line on failure.
    bool saveToFile(const std::string& path) const;

private:
    void blitSprite(Sprite* sprite);
    void drawTree(Node* node);

    RefPtr<Image> _image;
    RefPtr<Sprite> _sprite;
    float _scale = 1;
    bool _drawing = false;
};

}  // namespace engine
