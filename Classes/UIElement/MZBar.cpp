/*
 * Builds a bar of a requested width from two end caps and a body, with only the body stretched so
 * that the caps keep their shape. The type picks the stem of the frame names, and all three
 * sprites must load before any is added.
 */
#include "UIElement/MZBar.h"

#include <string>

#include "base/Log.h"
#include "sprites/Sprite.h"

MZBar* MZBar::create(MZBarType barType, float width) { return engine::createAutoreleased<MZBar>(barType, width); }

bool MZBar::init(MZBarType barType, float width)
{
    static const char* const kNames[] = {"currency", "info1", "info2", "info3", "info4"};
    if (!Node::init()) return false;
    // The type indexes kNames directly below, so the range check has to come first and the table
    // must follow the enum's order.
    if (barType < MZBarType_Currency || barType > MZBarType_Info4) {
        engine::log("MZBar: unknown bar type %d", static_cast<int>(barType));
        return false;
    }
    _barType = barType;
    const std::string stem = std::string("bar/common_bar_") + kNames[barType];
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName(stem + "_side.png");
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(stem + "_body.png");
    engine::Sprite* right = engine::Sprite::createWithSpriteFrameName(stem + "_side.png");
    if (!left || !body || !right) return false;

    const float capWidth = left->getContentSize().width;
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(-width / 2, 0);
    body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    body->setPosition(0, 0);
    // The body fills what the caps leave: for a width of 100, caps of 10 and a body picture 20
    // wide, the scale is (100 - 20) / 20 = 4. The width must exceed both caps for this to stay
    // positive.
    body->setScaleX((width - 2 * capWidth) / body->getContentSize().width);
    right->setFlipX(true);
    right->setAnchorPoint(engine::Vec2(1, 0.5f));
    right->setPosition(width / 2, 0);

    setContentSize(engine::Size(width, body->getContentSize().height));
    addChild(left);
    addChild(body);
    addChild(right);
    return true;
}
