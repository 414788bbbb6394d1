/*
 * Builds a gradient, a label and a coloured square, then listens for single touches. Each touch
 * that begins is logged and tested against the square; a hit flips the lit flag and recolours the
 * square from it.
 */
#include "EmptyTouchLayer.h"

#include "base/Log.h"
#include "input/Touch.h"
#include "labels/LabelTTF.h"
#include "scene/Director.h"
#include "scene/LayerGradient.h"

namespace {
const engine::Color4B kSquareColor(60, 140, 220, 255);
const engine::Color4B kLitColor(250, 200, 40, 255);
}  // namespace

EmptyTouchLayer* EmptyTouchLayer::create()
{
    return engine::createAutoreleased<EmptyTouchLayer>();
}

bool EmptyTouchLayer::init()
{
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerGradient::create(engine::Color4B(40, 40, 80, 255), engine::Color4B(10, 10, 20, 255)));
    engine::LabelTTF* name = engine::LabelTTF::create(engine::Director::getEngineVersion(), "Arial", 16);
    name->setPosition(engine::Vec2(win.width / 2, win.height * 0.8f));
    addChild(name);
    _square = engine::LayerColor::create(kSquareColor, 100, 100);
    // Half the square's 100 is taken off to centre it: a 320 by 568 window puts its corner at
    // (110, 234).
    _square->setPosition(engine::Vec2(win.width / 2 - 50, win.height / 2 - 50));
    addChild(_square);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool EmptyTouchLayer::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 at = touch->getLocation();
    engine::log("EmptyApplication: touched at (%.0f, %.0f)", static_cast<double>(at.x), static_cast<double>(at.y));
    // The log line above comes first, so touches that miss the square are logged too.
    if (!_square->boundingBox().containsPoint(at)) return false;
    _lit = !_lit;
    const engine::Color4B& color = _lit ? kLitColor : kSquareColor;
    _square->setColor(engine::Color3B(color.r, color.g, color.b));
    return true;
}
