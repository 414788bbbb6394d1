/*
 * Draws children through a stencil and answers hit tests for the same area. A visit goes through
 * three renderer stages in fixed order: the stencil's shape, the clipped content, then the end of
 * the clip.
 */
#include "effects/ClippingNode.h"

#include "renderer/Renderer.h"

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

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld)
{
    if (!_visible || !renderer) return;
    const AffineTransform nodeToWorld = parentToWorld.concat(drawingTransform());
    // Without a stencil nothing is covered: everything shows only when inverted.
    if (!_stencil || !_stencil->isVisible()) {
        if (_inverted) visitChildren(renderer, nodeToWorld);
        return;
    }
    // If the renderer declines the clip, the children are drawn unclipped, and endClip is skipped
    // because no clip was begun.
    const bool clipped = renderer->beginClipStencil(_inverted, _alphaThreshold);
    if (clipped) {
        _stencil->visit(renderer, nodeToWorld);
        renderer->beginClipContent();
    }
    visitChildren(renderer, nodeToWorld);
    if (clipped) renderer->endClip();
}

bool ClippingNode::isShownAt(const Vec2& worldPoint) const
{
    if (!_stencil) return _inverted;
    // The stencil is placed in this node's space.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const bool inside = _stencil->boundingBox().containsPoint(local);
    // Inverting flips the answer: a point inside the box gives true != false, shown, normally and
    // true != true, hidden, when inverted.
    return inside != _inverted;
}

}  // namespace engine
