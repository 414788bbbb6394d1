#include "effects/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new ClippingNode();
    if (node->initWithStencil(stencil)) return static_cast<ClippingNode*>(node->autorelease());
    delete node;
    return nullptr;
}

bool ClippingNode::initWithStencil(Node* stencil)
{
    if (!Node::init()) return false;
    _stencil = stencil;
    _alphaThreshold = 1;
    _inverted = false;
    return true;
}

bool ClippingNode::isShownAt(const Vec2& worldPoint) const
{
    if (!_stencil) return _inverted;
    // The stencil is placed in this node's space.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const bool inside = _stencil->boundingBox().containsPoint(local);
    return inside != _inverted;
}

}  // namespace engine
