#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"

namespace engine {

class Image;
class Renderer;
class Texture2D;

// A picture the host app lays over the game, as a phone's native views lie
// over its GL surface (the web view): placed in frame pixels from the
// top-left, drawn after the scene on every frame until the host hides it.
// Main thread only.
class HostOverlay {
public:
    static HostOverlay& shared();

    // Shows `pixels` (0xAARRGGBB, rows from the top, width × height of them)
    // at (x, y); a later show replaces it. False, and nothing changes, when
    // the size is empty or the pixels do not fill it.
    bool show(int x, int y, int width, int height, const std::vector<uint32_t>& pixels);
    void hide();
    bool isShown() const { return _texture != nullptr; }
    // Where it shows, in frame pixels from the top-left (empty when hidden).
    Rect frameRect() const;
    // What it shows (rows from the top), or null when hidden.
    Image* image() const;

    // Draws it into the frame being drawn (frameWidth × frameHeight pixels).
    void draw(Renderer& renderer, int frameWidth, int frameHeight);

private:
    HostOverlay() = default;

    RefPtr<Texture2D> _texture;
    int _x = 0, _y = 0;
};

}  // namespace engine
