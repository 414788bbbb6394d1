#pragma once
#include <string>

#include "base/RefPtr.h"
#include "renderer/BlendFunc.h"
#include "scene/Node.h"
#include "sprites/SpriteFrame.h"
#include "textures/Texture2D.h"

namespace engine {

// A node showing a rectangle of a texture. It holds one reference on its
// texture; its content size is the untrimmed size of what it shows.
class Sprite : public Node {
public:
    // An empty sprite (no texture, zero size).
    static Sprite* create();
    // An image file through the search paths; null and "Sprite: cannot load <file>" when unreadable.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null and "Sprite: no sprite frame named <name>" when the frame cache lacks it.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // The shown rectangle in points; the content size becomes the untrimmed size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offset; }

    // Shows a frame: its texture, rectangle, trim offset and untrimmed size. Null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // An auto-released frame of what is shown (null when the sprite has no texture).
    SpriteFrame* displayFrame() const;
    // True when the sprite shows exactly this frame (same texture and rectangle).
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Frame shown by name from the frame cache; false and a log line when it is missing.
    bool setDisplayFrameWithName(const std::string& name);

    virtual void setFlipX(bool flip) { _flipX = flip; }
    virtual void setFlipY(bool flip) { _flipY = flip; }
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }

    // Normal (premultiplied) blending unless set; BlendFunc::additive() brightens.
    virtual void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The shown rectangle as a textured quad in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    // The shown texels, flipped and tinted by the displayed colour and opacity,
    // as a new auto-released image of the rectangle's pixel size (null without a texture).
    Image* renderedImage() const;

    std::string description() const override;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offset;
    bool _flipX = false;
    bool _flipY = false;
    BlendFunc _blendFunc;
};

}  // namespace engine
