/*
 * Holds the state of a menu entry and calls its handler when a tap completes. The factories make
 * an autoreleased item first and then attach either a target with its selector or a callback.
 * Activation does nothing on a disabled item.
 */
#include "menus/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create()
{
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector)
{
    MenuItem* item = create();
    item->setTarget(target, selector);
    return item;
}

MenuItem* MenuItem::create(const std::function<void(Ref*)>& callback)
{
    MenuItem* item = create();
    item->setCallback(callback);
    return item;
}

bool MenuItem::init()
{
    return initWithTarget(nullptr, nullptr);
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _target = target;
    _selector = selector;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector)
{
    _target = target;
    _selector = selector;
}

void MenuItem::activate()
{
    if (!_enabled) return;
    // The callback may remove this item (or its whole screen): keep it alive until it returns.
    retain();
    // The two handlers are independent: an item given both runs the selector first, then the
    // callback.
    if (_target && _selector) (_target->*_selector)(this);
    if (_callback) _callback(this);
    release();
}

Rect MenuItem::rect() const
{
    // The anchor is a fraction of the size: a 100 × 40 item at (200, 100) with anchor (0.5, 0.5)
    // starts at (150, 80).
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    return Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                size.height);
}

}  // namespace engine
