/*
 * Builds a menu from items, routes one touch at a time to them and lays them out in a column or
 * row. The create functions gather their items into a vector and end in initWithItems. A touch
 * then moves the menu from Waiting to Tracking in touchBegan, and back to Waiting when it ends, is
 * cancelled or the menu exits. While tracking, _selectedItem is the item under the finger, or null
 * when the finger is off them all.
 */
#include "menus/Menu.h"

#include <cstdarg>

#include "base/Array.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"

namespace engine {

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::create(MenuItem* item, ...)
{
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The argument list carries no count, so callers must end it with a null MenuItem pointer. A
    // null first item gives an empty menu.
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) items.push_back(next);
    va_end(args);
    return createWithItems(items);
}

Menu* Menu::createWithArray(Array* items)
{
    std::vector<MenuItem*> list;
    for (unsigned int i = 0; items && i < items->count(); ++i) {
        // Array entries that are not menu items are skipped.
        if (auto* item = dynamic_cast<MenuItem*>(items->objectAtIndex(i))) list.push_back(item);
    }
    return createWithItems(list);
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (menu->initWithItems(items)) return static_cast<Menu*>(menu->autorelease());
    delete menu;
    return nullptr;
}

bool Menu::init()
{
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    // Registration reads the priority and the swallow flag, so both are set before touches are
    // enabled.
    setTouchPriority(HANDLER_PRIORITY);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    _enabled = true;
    // The menu's origin sits at the window's centre; items are placed relative to it.
    const Size window = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(window);
    setPosition(Vec2(window.width / 2, window.height / 2));
    int z = 0;
    // Rising z values keep the items in list order.
    for (MenuItem* item : items) addChild(item, z++);
    _selectedItem = nullptr;
    _state = State::Waiting;
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

bool Menu::touchBegan(Touch* touch)
{
    if (_state != State::Waiting || !isVisible() || !_enabled) return false;
    // A hidden ancestor hides the menu without changing the menu's own flag, so the whole parent
    // chain is checked.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    _selectedItem = itemForTouch(touch);
    if (!_selectedItem) return false;
    _state = State::Tracking;
    _selectedItem->selected();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (_state != State::Tracking) return;
    MenuItem* current = itemForTouch(touch);
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    // This may become null when the finger leaves the items; tracking goes on, so sliding back
    // selects again, while lifting outside activates nothing.
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::touchEnded(Touch* touch)
{
    (void)touch;
    if (_state != State::Tracking) return;
    // The state is reset before activation, so the callback finds the menu ready for a new touch.
    // No member may be used after activate(), since the menu may be gone by then.
    _state = State::Waiting;
    MenuItem* item = _selectedItem;
    if (item) {
        // Activation may tear the menu down; the item keeps itself alive while it runs.
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch* touch)
{
    (void)touch;
    if (_state != State::Tracking) return;
    if (_selectedItem) _selectedItem->unselected();
    _state = State::Waiting;
}

void Menu::onExit()
{
    // A menu left in Tracking would refuse every later touch in touchBegan, so leaving the scene
    // ends the tracking without activating the item.
    if (_state == State::Tracking) {
        if (_selectedItem) {
            _selectedItem->unselected();
            _selectedItem = nullptr;
        }
        _state = State::Waiting;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // The selected item is not retained, so the pointer is cleared before the child can be freed.
    if (child == _selectedItem) _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    // Where items overlap, the first one in child order takes the touch.
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the plain content rectangle serve whatever the
        // item's transform.
        const Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::alignItemsVertically(float padding)
{
    // Starting at minus one padding leaves gaps only between children. Heights 40 and 20 with
    // padding 5 total 65, so y starts at 32.5 and the centres land at 12.5 and −22.5. Hidden
    // children take up room too, and the placement relies on centred anchors.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    // Left to right, the same sizes as widths give centres at −12.5 and 22.5.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
