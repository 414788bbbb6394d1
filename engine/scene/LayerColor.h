#pragma once
#include "scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    // Negative or NaN sides are logged and the layer is not made.
    bool initWithColor(const Color4B& color, float width, float height);

    // Negative or NaN values are logged and ignored.
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // Fills the content rectangle in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    std::string description() const override;
};

}  // namespace engine
