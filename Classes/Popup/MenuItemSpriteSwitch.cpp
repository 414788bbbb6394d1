/*
 * Makes two menu buttons work as a switch. A touch landing on the inactive one exchanges the
 * pictures and makes it active at once; lifting the finger then runs its handler. _swapped records
 * whether the normal and selected pictures have traded places, since the swap leaves the items'
 * own selected flags alone. _touchedItem carries the item from touchBegan to touchEnded and blocks
 * a second touch in between.
 */
#include "Popup/MenuItemSpriteSwitch.h"

#include <cstdarg>

#include "Popup/ShopHelpers.h"
#include "base/Assert.h"
#include "input/TouchDispatcher.h"
#include "sprites/Sprite.h"

using namespace engine;

MenuItemSpriteSwitch* MenuItemSpriteSwitch::create(const char* normalFrame, const char* selectedFrame, const char* textA,
                                                   const char* textB, Ref* target, SEL_MenuHandler selector,
                                                   MenuItem* item, ...)
{
    auto* menu = new MenuItemSpriteSwitch();
    std::vector<MenuItem*> items;
    va_list rest;
    va_start(rest, item);
    // The arguments must end with a null item, which stops the walk; without it va_arg would read
    // past what was passed. A null first item gives an empty list.
    for (MenuItem* next = item; next; next = va_arg(rest, MenuItem*)) items.push_back(next);
    va_end(rest);
    if (!menu->initWithItems(items)) {
        // Not autoreleased yet, so the object is deleted by hand.
        delete menu;
        return nullptr;
    }
    menu->initSwitch(normalFrame, selectedFrame, textA, textB, target, selector);
    menu->autorelease();
    return menu;
}

MenuItemSpriteSwitch::~MenuItemSpriteSwitch()
{
    _itemA = _itemB = nullptr;
    _labelA = _labelB = nullptr;
}

bool MenuItemSpriteSwitch::initSwitch(const char* normalFrame, const char* selectedFrame, const char* textA,
                                      const char* textB, Ref* target, SEL_MenuHandler selector)
{
    _normalFrame = normalFrame;
    _selectedFrame = selectedFrame;
    auto makeItem = [&](float x, bool selected, const char* text, RefPtr<LabelTTF>& label) {
        MenuItemSprite* item =
            MenuItemSprite::create(spriteOfFrame(normalFrame), spriteOfFrame(selectedFrame), target, selector);
        item->setScale(0.9f);
        item->setPosition(Vec2(x, 0));
        if (selected) item->selected();
        else item->unselected();
        addChild(item);
        label = LabelTTF::create(text, "Arial", 20);
        label->setColor(Color3B::BLACK);
        const Size& size = item->getContentSize();
        label->setPosition(Vec2(size.width / 2, size.height / 2));
        item->addChild(label.get(), 1);  // over the pictures, which may be replaced
        return item;
    };
    _itemA = makeItem(-60, true, textA, _labelA);
    _itemB = makeItem(60, false, textB, _labelB);
    _activeItem = _itemA.get();
    return true;
}

void MenuItemSpriteSwitch::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool MenuItemSpriteSwitch::canTakeTouch() const
{
    if (_touchedItem || !isVisible() || !isEnabled()) return false;
    // Hiding an ancestor leaves this node's own visible flag set, so the whole parent chain is
    // checked.
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (!ancestor->isVisible()) return false;
    return true;
}

void MenuItemSpriteSwitch::swapPictures()
{
    // Flipped first, because the two choices below read the new value. Both items get the same
    // pair of pictures; with one item selected and the other not, they show opposite pictures
    // before and after.
    _swapped = !_swapped;
    const char* normal = (_swapped ? _selectedFrame : _normalFrame).c_str();
    const char* selected = (_swapped ? _normalFrame : _selectedFrame).c_str();
    for (MenuItemSprite* item : {_itemA.get(), _itemB.get()}) {
        item->setNormalImage(spriteOfFrame(normal));
        item->setSelectedImage(spriteOfFrame(selected));
    }
}

const std::string& MenuItemSpriteSwitch::shownFrame(MenuItemSprite* item) const
{
    // Selected and swapped cancel out: item A, built selected, shows _selectedFrame while _swapped
    // is false and _normalFrame once it is true.
    const bool showsSelected = item->isSelected() != _swapped;
    return showsSelected ? _selectedFrame : _normalFrame;
}

bool MenuItemSpriteSwitch::touchBegan(Touch* touch)
{
    if (!canTakeTouch()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item || (item != _itemA.get() && item != _itemB.get())) return false;
    if (item != _activeItem) {
        swapPictures();
        _activeItem = item;
    }
    _touchedItem = item;
    return true;
}

void MenuItemSpriteSwitch::touchEnded(Touch*)
{
    if (!_touchedItem) {
        assertFailed("Classes/Popup/StoreExchangeCenterPopup", "touchEnded", 124);
        return;
    }
    MenuItem* item = _touchedItem;
    // Cleared before the handler runs, so the switch can take a new touch from then on and no
    // member is used after activate.
    _touchedItem = nullptr;
    item->activate();
}
