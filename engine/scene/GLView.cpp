/*
 * Fits a design area measured in points into a frame measured in pixels. Once a design is set,
 * either setter runs updateScale(), which derives the scales, the design size in force and the
 * viewport together, so the setters may be called in either order. Until then the design size
 * follows the frame and the scales stay 1.
 */
#include "scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
bool validSide(float value, bool allowZero)
{
    return std::isfinite(value) && (allowZero ? value >= 0 : value > 0);
}
}  // namespace

GLView* GLView::create()
{
    return createAutoreleased<GLView>();
}

void GLView::setFrameSize(float width, float height)
{
    if (!validSide(width, true) || !validSide(height, true)) {
        log("GLView::setFrameSize: invalid size (%f, %f) ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    _frameSize = Size(width, height);
    if (_hasDesign) {
        updateScale();
    } else {
        _designSize = _frameSize;  // without a design resolution, points are pixels
        _viewPort = Rect(0, 0, width, height);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!validSide(width, false) || !validSide(height, false)) {
        log("GLView::setDesignResolutionSize: invalid size (%f, %f) ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    _hasDesign = true;
    updateScale();
}

void GLView::updateScale()
{
    // Start again from the size the caller asked for: the FIXED_* cases below overwrite one side
    // of _designSize, and a frame with a zero side must fall back to the unadjusted size.
    _designSize = _requestedDesignSize;
    if (_frameSize.width <= 0 || _frameSize.height <= 0) {
        // No frame yet: points are pixels until there is one.
        _scaleX = _scaleY = 1;
        _viewPort = Rect(0, 0, _designSize.width, _designSize.height);
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // With a 1000x600 frame and a 400x300 design the raw scales are 2.5 and 2. NO_BORDER takes
    // 2.5, SHOW_ALL takes 2, and FIXED_HEIGHT takes 2 and widens the design to 500.
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        _designSize.width = std::ceil(_frameSize.width / _scaleX);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        _designSize.height = std::ceil(_frameSize.height / _scaleY);
        break;
    }
    float viewWidth = _designSize.width * _scaleX;
    float viewHeight = _designSize.height * _scaleY;
    // Centred in the frame. In the same example SHOW_ALL gives 800x600 at (100, 0), and NO_BORDER
    // gives 1000x750 at (0, -75), the negative offset being the cropped part.
    _viewPort = Rect((_frameSize.width - viewWidth) / 2, (_frameSize.height - viewHeight) / 2, viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const
{
    if (_policy == ResolutionPolicy::NO_BORDER && _frameSize.width > 0 && _frameSize.height > 0) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_policy == ResolutionPolicy::NO_BORDER && _frameSize.width > 0 && _frameSize.height > 0) {
        Size visible = getVisibleSize();
        // For that NO_BORDER case the visible size is 400x240, so the origin is (0, 30).
        return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
    }
    return Vec2();
}

}  // namespace engine
