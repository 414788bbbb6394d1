/*
 * Two menu items that change their look with their state. The label item answers selection by
 * running a tagged scale action and disabling by recolouring its label, and keeps the scale and
 * colour to go back to. The toggle holds its sub-items in a retained list and has just the current
 * one as a tagged child. Changes of index go through setSelectedIndex(), which swaps that child
 * and takes over its size.
 */
#include "menus/MenuItemLabel.h"

#include "actions/ScaleTo.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector)
{
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, target, selector)) return static_cast<MenuItemLabel*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector)
{
    if (!initWithTarget(target, selector)) return false;
    _originalScale = 1;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    // Setting the same label again must stop here: further down it would be added twice and then
    // removed as the old one.
    if (label == _label) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        setContentSize(label->getContentSize());
        _colorBackup = label->getColor();
    }
    if (_label) removeChild(_label, true);
    _label = label;
}

void MenuItemLabel::selected()
{
    if (!_enabled) return;
    MenuItem::selected();
    // A zoom still running started from the original scale: keep that one.
    if (Action* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    else _originalScale = getScale();
    // From an original scale of 1 the goal is 1.2; selected again at 1.1 on the way back, it is
    // still 1.2, not 1.32.
    zoomTo(_originalScale * 1.2f);
}

void MenuItemLabel::unselected()
{
    if (!_enabled) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    zoomTo(_originalScale);
}

void MenuItemLabel::zoomTo(float scale)
{
    Action* zoom = ScaleTo::create(0.1f, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Disabling twice must not reach the backup below, or the disabled colour would be saved as
    // the label's own.
    if (_enabled == enabled || !_label) {
        MenuItem::setEnabled(enabled);
        return;
    }
    if (!enabled) {
        _colorBackup = _label->getColor();
        _label->setColor(_disabledColor);
    } else {
        _label->setColor(_colorBackup);
    }
    MenuItem::setEnabled(enabled);
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector)
{
    auto* item = new MenuItemToggle();
    if (item->initWithItems(items, target, selector)) return static_cast<MenuItemToggle*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector)
{
    if (!initWithTarget(target, selector)) return false;
    for (MenuItem* item : items) {
        if (item) _subItems.emplace_back(item);
    }
    // No usable index equals this, so setSelectedIndex(0) does not return early. With an empty
    // list it stays, and selectedItem() gives null.
    _selectedIndex = 0xffffffff;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    _subItems.emplace_back(item);
    if (_subItems.size() == 1) {
        _selectedIndex = 0xffffffff;
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index >= _subItems.size() || index == _selectedIndex) return;
    _selectedIndex = index;
    // No cleanup: the node stays in _subItems, which keeps it alive for its next turn.
    if (Node* current = getChildByTag(kCurrentItemTag)) current->removeFromParentAndCleanup(false);
    MenuItem* item = _subItems[index].get();
    addChild(item, 0, kCurrentItemTag);
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

MenuItem* MenuItemToggle::selectedItem() const
{
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex].get() : nullptr;
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::activate()
{
    // With three sub-items, index 2 goes to (2 + 1) % 3 = 0; the empty check avoids a division by
    // zero.
    if (_enabled && !_subItems.empty()) setSelectedIndex((_selectedIndex + 1) % unsigned(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are told too, so one shown later already matches.
    for (auto& item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
