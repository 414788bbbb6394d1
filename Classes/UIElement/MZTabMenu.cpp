/*
 * Fills a touch layer with tabs and turns touches into a change of the current tab. touchBegan
 * picks the tab under the finger, gives it the pressed look and keeps it in _pressedItem;
 * touchEnded compares that with _selectedItem and, if they match, fires the callback and makes the
 * tab current. _state allows one tracked touch at a time.
 */
#include "UIElement/MZTabMenu.h"

#include "base/Array.h"
#include "base/Assert.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "UIElement/MZTabMenuItem.h"

namespace {
const char* const kSource = "Classes/UIElement/MZTabMenu";
}

MZTabMenu* MZTabMenu::create(engine::Array* items)
{
    auto* bar = new MZTabMenu();
    if (!bar->initSwitch()) {
        delete bar;
        return nullptr;
    }
    for (unsigned int i = 0; items && i < items->count(); ++i) {
        engine::Ref* element = items->objectAtIndex(i);
        auto* tab = dynamic_cast<MZTabMenuItem*>(element);
        if (!tab) {
            // A stray element is left out: the bar only knows how to drive tabs.
            engine::assertFailed(kSource, "create", 49);
            continue;
        }
        // The list index is also the z-order, so a skipped element leaves a gap: the tab at index
        // 2 keeps order 2.
        bar->addChild(tab, static_cast<int>(i));
    }
    bar->autorelease();
    return bar;
}

MZTabMenu::~MZTabMenu() = default;

bool MZTabMenu::initSwitch()
{
    // This calls the layer's init directly, so the menu state, touch settings and placement have
    // to be set here.
    if (!engine::Layer::init()) return false;
    setTouchPriority(HANDLER_PRIORITY);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setEnabled(true);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(window);
    setPosition(engine::Vec2(window.width / 2, window.height / 2));
    _selectedItem = nullptr;
    _state = State::Waiting;
    return true;
}

void MZTabMenu::registerWithTouchDispatcher()
{
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), false);
}

void MZTabMenu::setItemDisableExceptItem(engine::MenuItem* item)
{
    for (engine::Node* child : getChildren()) {
        if (child == item && dynamic_cast<engine::MenuItem*>(child)) item->activate();
    }
}

bool MZTabMenu::touchBegan(engine::Touch* touch)
{
    if (_state != State::Waiting || !isVisible() || !isEnabled()) return false;
    // A tab can itself be visible on a hidden page, so the whole parent chain is checked.
    for (engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    _selectedItem = itemForTouch(touch);
    if (_curItem && _selectedItem == _curItem.get()) {
        _curItem->selected();
        // Refusing the touch leaves _state at Waiting, so no tab change can follow.
        return false;
    }
    auto* tab = dynamic_cast<MZTabMenuItem*>(_selectedItem);
    if (!tab) return false;
    _pressedItem = tab;
    tab->selected();
    _state = State::Tracking;
    return true;
}

void MZTabMenu::touchEnded(engine::Touch* touch)
{
    (void)touch;
    if (_state != State::Tracking) engine::assertFailed(kSource, "touchEnded", 138);
    engine::MenuItem* touched = _selectedItem;
    _state = State::Waiting;
    if (!touched) return;
    if (_curItem) {
        if (touched == _curItem.get()) return;
        _curItem->unselected();
    }
    if (!_pressedItem) return;
    if (touched == _pressedItem.get()) {
        // Keep the tab alive while its callback may rebuild the page around it.
        engine::RefPtr<MZTabMenuItem> tapped = _pressedItem;
        // With A current and B tapped, A has already lost its look here, and B becomes current
        // only after its callback, during which getCurItem still returns A.
        tapped->activate();
        _curItem = tapped;
    } else {
        _pressedItem->unselected();
    }
}
