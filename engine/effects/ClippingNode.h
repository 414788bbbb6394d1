#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"

namespace engine {

// Shows its children only where the stencil node covers (or, inverted, where
// it does not), through the renderer's stencil buffer. The stencil is placed
// in this node's space as a child would be but is never drawn in colour.
// Hit tests can ask whether a world point is shown.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    bool init() override { return initWithStencil(nullptr); }
    bool initWithStencil(Node* stencil);

    void setStencil(Node* stencil) { _stencil = stencil; }
    Node* getStencil() const { return _stencil.get(); }
    // Stencil pixels at or below this alpha (0..1) do not count; 1 keeps the whole stencil box.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

    // Whether children are visible at a world point: inside the stencil's bounding box (or outside, inverted).
    bool isShownAt(const Vec2& worldPoint) const;

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
