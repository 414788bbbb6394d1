/*
 * Draws one picture as up to nine quads so that it can grow without distorting its corners. The
 * factories go through make into initWithSprite, which keeps the picture as a source of texture,
 * rectangle and blend mode and doesn't add it as a child. draw pairs sliceRects, the target areas
 * in node points, with sliceSources, the matching parts of the picture, by index, so both must
 * keep the same row and column order. Both derive from effectiveInsets, as does the minimum size
 * in setContentSize.
 */
#include "effects/Scale9Sprite.h"

#include <algorithm>

#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"

namespace engine {

namespace {
Scale9Sprite* make(Sprite* picture, const Rect& insets)
{
    if (!picture) return nullptr;
    auto* node = new Scale9Sprite();
    if (node->initWithSprite(picture, insets)) return static_cast<Scale9Sprite*>(node->autorelease());
    delete node;
    return nullptr;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return make(Sprite::create(file), Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return make(Sprite::create(file, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return make(Sprite::createWithSpriteFrameName(name), Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return make(Sprite::createWithSpriteFrame(frame), capInsets);
}

bool Scale9Sprite::initWithSprite(Sprite* picture, const Rect& capInsets)
{
    if (!picture || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _picture = picture;
    _originalSize = picture->getContentSize();
    _capInsets = capInsets;
    // No clamping needed: the minimum is the original size less the insets, so it can't exceed the
    // original.
    Node::setContentSize(_originalSize);
    return true;
}

void Scale9Sprite::setContentSize(const Size& size)
{
    // Never smaller than the two caps together: the corners would overlap.
    const Rect insets = effectiveInsets();
    // With a 90x60 picture and default insets of 30x20, the minimum is 60x40, so a request for
    // 50x100 becomes 60x100. The inner max covers insets larger than the picture.
    const float minWidth = _originalSize.width - insets.size.width;
    const float minHeight = _originalSize.height - insets.size.height;
    Node::setContentSize(Size(std::max(size.width, std::max(0.0f, minWidth)), std::max(size.height, std::max(0.0f, minHeight))));
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    _capInsets = insets;
    // Runs the current size through the new minimum: it may grow, but does not shrink back when
    // the caps get smaller.
    setContentSize(getContentSize());
}

Rect Scale9Sprite::effectiveInsets() const
{
    // One zero side is enough to replace the whole rectangle, origin included.
    if (_capInsets.size.width > 0 && _capInsets.size.height > 0) return _capInsets;
    return Rect(_originalSize.width / 3, _originalSize.height / 3, _originalSize.width / 3, _originalSize.height / 3);
}

std::array<Rect, 9> Scale9Sprite::sliceRects() const
{
    // Insets are measured from the picture's top-left; slices are laid out y up.
    const Rect insets = effectiveInsets();
    // For a 90x60 picture with insets (30, 20, 30, 20) shown at 200x100, the columns are 30, 140
    // and 30 wide and the rows 20, 60 and 20 high, so the centre, index 4, is (30, 20, 140, 60).
    const float left = insets.origin.x;
    const float right = _originalSize.width - insets.getMaxX();
    const float top = insets.origin.y;
    const float bottom = _originalSize.height - insets.getMaxY();
    const Size size = getContentSize();
    const float xs[3] = {0, left, size.width - right};
    const float ws[3] = {left, size.width - left - right, right};
    const float ys[3] = {0, bottom, size.height - top};
    const float hs[3] = {bottom, size.height - bottom - top, top};
    std::array<Rect, 9> slices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            slices[size_t(row * 3 + column)] = Rect(xs[column], ys[row], ws[column], hs[row]);
        }
    }
    return slices;
}

std::array<Rect, 9> Scale9Sprite::sliceSources() const
{
    const Rect insets = effectiveInsets();
    const float w = std::max(1e-6f, _originalSize.width), h = std::max(1e-6f, _originalSize.height);
    const float xs[4] = {0, insets.origin.x / w, insets.getMaxX() / w, 1};
    // Insets are measured from the top; the unit square runs upwards.
    const float ys[4] = {0, 1 - insets.getMaxY() / h, 1 - insets.origin.y / h, 1};
    // The stretched middle stays half a texel clear of the caps, so linear
    // filtering never smears a cap's edge across a long edge slice.
    const float scale = _picture && _picture->getTexture() ? Texture2D::getContentScaleFactor() : 1;
    const float halfX = 0.5f / (w * scale), halfY = 0.5f / (h * scale);
    // Just the middle index is pulled in. For 90 points at scale 1 with default insets, half a
    // texel is about 0.0056, so the middle column runs from 0.3389 to 0.6611 while the caps keep
    // their full thirds.
    const float lows[2][3] = {{xs[0], xs[1] + halfX, xs[2]}, {ys[0], ys[1] + halfY, ys[2]}};
    const float highs[2][3] = {{xs[1], xs[2] - halfX, xs[3]}, {ys[1], ys[2] - halfY, ys[3]}};
    std::array<Rect, 9> sources;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            sources[size_t(row * 3 + column)] = Rect(lows[0][column], lows[1][row], highs[0][column] - lows[0][column],
                                                     highs[1][row] - lows[1][row]);
        }
    }
    return sources;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    Texture2D* texture = _picture ? _picture->getTexture() : nullptr;
    if (!texture) return;
    const TextureRegion region(*texture, _picture->getTextureRect(), _picture->isTextureRectRotated());
    const std::array<Rect, 9> areas = sliceRects();
    const std::array<Rect, 9> sources = sliceSources();
    for (size_t i = 0; i < areas.size(); ++i) {
        // At the minimum size the middle slices have no width or height, and insets that touch a
        // side leave no cap there.
        if (areas[i].size.width <= 0 || areas[i].size.height <= 0) continue;
        Vertex quad[4];
        makeQuad(quad, nodeToWorld, areas[i], &region, sources[i], getDisplayedColor(), getDisplayedOpacity());
        renderer->drawQuad(texture, _picture->getBlendFunc(), quad);
    }
}

}  // namespace engine
