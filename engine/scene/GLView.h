#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    EXACT_FIT,     // stretch each axis to the frame (aspect not kept)
    NO_BORDER,     // uniform scale that fills the frame; the overflow is cropped
    SHOW_ALL,      // uniform scale that shows the whole design; the rest is letterboxed
    FIXED_HEIGHT,  // scale by height; the design width grows or shrinks to the frame
    FIXED_WIDTH,   // scale by width; the design height grows or shrinks to the frame
};

// The surface stand-in: a frame size in pixels and a design resolution in points.
// Sizes that are negative, zero (design) or not numbers are logged and ignored.
class GLView : public Ref {
public:
    static GLView* create();
    bool init() { return true; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in force (FIXED_* policies adjust one side to the frame).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The part of the design that the frame shows, in points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design lands in the frame, in pixels.
    Rect getViewPortRect() const { return _viewPort; }

private:
    void updateScale();

    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    bool _hasDesign = false;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewPort;
};

}  // namespace engine
