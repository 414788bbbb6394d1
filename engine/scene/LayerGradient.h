#pragma once
#include "scene/LayerColor.h"

namespace engine {

// A colour layer whose fill runs from a start colour and opacity to an end
// colour and opacity along a direction vector (default straight down).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color);
    const Color3B& getStartColor() const { return _startColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(uint8_t opacity) { _startOpacity = opacity; }
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(uint8_t opacity) { _endOpacity = opacity; }
    uint8_t getEndOpacity() const { return _endOpacity; }
    // A vector with a component that is not a number is logged and ignored.
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return _vector; }
    // Whether a diagonal vector is stretched so the corners get the full colours.
    void setCompressedInterpolation(bool compressed) { _compressedInterpolation = compressed; }
    bool isCompressedInterpolation() const { return _compressedInterpolation; }

    // The colour and opacity the fill has at a point of the layer (node space),
    // as the gradient runs along the vector across the layer's box.
    Color4B colorAt(const Vec2& point) const;

    // The fill, each corner in its gradient colour (the gradient is linear,
    // so the corners carry it across), times the displayed opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    std::string description() const override;

private:
    Color3B _startColor;
    Color3B _endColor;
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
    Vec2 _vector = Vec2(0, -1);
    bool _compressedInterpolation = true;
};

}  // namespace engine
