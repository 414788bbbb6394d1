/*
 * Draws a rectangle of one colour over the layer's content area. The initialisers split the colour
 * into the node's colour and opacity, so the fill follows the same cascading and fading as other
 * nodes, and draw() reads back the displayed values. The variants of init all end in the one that
 * takes a width and height.
 */
#include "scene/LayerColor.h"

#include <cmath>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/TextureRegion.h"
#include "scene/Director.h"

namespace engine {

namespace {
bool validSide(float value)
{
    return std::isfinite(value) && value >= 0;
}
}  // namespace

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Checked before any setup, because setContentSize() would only ignore a bad size and leave
    // the layer window-sized. Zero is allowed.
    if (!validSide(width) || !validSide(height)) {
        log("LayerColor: invalid size (%f, %f)", static_cast<double>(width), static_cast<double>(height));
        return false;
    }
    // The qualified call matters: a virtual init() would come back here through LayerColor::init()
    // and recurse without end. It also sets the window size, so the requested size has to be
    // applied after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    changeWidthAndHeight(width, _contentSize.height);
}

void LayerColor::changeHeight(float height)
{
    changeWidthAndHeight(_contentSize.width, height);
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    if (getDisplayedOpacity() == 0) return;
    Vertex quad[4];
    // The quad has no texture, so its texture coordinates carry no picture; the colour and opacity
    // make up the whole fill.
    makeQuad(quad, nodeToWorld, Rect(Vec2(), _contentSize), nullptr, Rect(0, 0, 1, 1), getDisplayedColor(),
             getDisplayedOpacity());
    renderer->drawQuad(nullptr, BlendFunc::normal(), quad);
}

std::string LayerColor::description() const
{
    return "<LayerColor | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace engine
