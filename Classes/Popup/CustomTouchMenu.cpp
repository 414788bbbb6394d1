/*
 * Turns touches on menu items into reports to a delegate. touchBegan remembers the item and starts
 * the per-frame update, which adds up the time until the hold is long enough; lifting or
 * cancelling the touch ends it. _isUpdateScheduled records whether that update is running.
 */
#include "Popup/CustomTouchMenu.h"

#include <cstdarg>

#include "base/Log.h"
#include "input/TouchDispatcher.h"

using namespace engine;

CustomTouchMenu* CustomTouchMenu::createWithItems(CustomTouchMenuDelegate* delegate, const std::vector<MenuItem*>& items)
{
    auto* menu = new CustomTouchMenu();
    if (!menu->initWithItems(items)) {
        // Not yet autoreleased at this point, so a failed menu is deleted directly.
        delete menu;
        return nullptr;
    }
    menu->_delegate = delegate;
    menu->autorelease();
    return menu;
}

CustomTouchMenu* CustomTouchMenu::create(CustomTouchMenuDelegate* delegate, MenuItem* item, ...)
{
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The null is what stops the loop, so a call without it reads past its arguments. A null first
    // item gives an empty menu.
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*)) items.push_back(next);
    va_end(args);
    return createWithItems(delegate, items);
}

CustomTouchMenu* CustomTouchMenu::create() { return createWithItems(nullptr, {}); }

void CustomTouchMenu::registerWithTouchDispatcher()
{
    _isUpdateScheduled = false;
    _singleClickItemTag = SINGLE_CLICK_TAG;
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool CustomTouchMenu::canTakeTouch() const
{
    if (getState() != State::Waiting || !isVisible() || !isEnabled()) return false;
    // A node inside a hidden parent still counts itself as visible, so the whole chain is walked.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    return true;
}

bool CustomTouchMenu::touchBegan(Touch* touch)
{
    // Comes before canTakeTouch and the item search: in this state a touch is reported wherever it
    // lands.
    if (_singleClickState) {
        if (_delegate) _delegate->enable(_singleClickItemTag);
        return true;
    }
    if (!canTakeTouch()) return false;
    _touchedItem = itemForTouch(touch);
    if (!_touchedItem) return false;
    log("CustomTouchMenu: Touch Began: %d", _touchedItem->getTag());
    if (_touchedItem->getTag() == _singleClickItemTag) {
        if (_delegate) _delegate->enable(_singleClickItemTag);
        return true;
    }
    _holdTime = 0;
    if (!_isUpdateScheduled) scheduleUpdate();
    _isUpdateScheduled = true;
    return true;
}

// Sliding does not end a hold; the time keeps counting for the item first touched.
void CustomTouchMenu::touchMoved(Touch*) {}

void CustomTouchMenu::stopHoldTimer()
{
    _isUpdateScheduled = false;
    unscheduleUpdate();
}

void CustomTouchMenu::touchEnded(Touch* touch)
{
    _touchedItem = itemForTouch(touch);
    if (_touchedItem && _isUpdateScheduled) stopHoldTimer();
}

void CustomTouchMenu::touchCancelled(Touch*)
{
    // A cancelled touch is no hold: nothing is reported for it.
    _touchedItem = nullptr;
    if (_isUpdateScheduled) stopHoldTimer();
}

void CustomTouchMenu::update(float dt)
{
    if (!_touchedItem) return;
    _holdTime += dt;
    if (_holdTime <= HOLD_SECONDS) return;
    // Stopped before the report, so one hold is reported once and the delegate is free to change
    // the menu.
    stopHoldTimer();
    if (_delegate) _delegate->enable(_touchedItem->getTag());
}

void CustomTouchMenu::removeChild(Node* child, bool cleanup)
{
    // The pointer holds no reference, so it is dropped before the child can be freed.
    if (child == _touchedItem) _touchedItem = nullptr;
    Menu::removeChild(child, cleanup);
}
