/*
 * Makes a long-button menu item and shows whether it is chosen by swapping the body's frame;
 * neither override calls the base class, so the frame is all they change.
 */
#include "UIElement/MZSortCardMenuItem.h"

#include "Core/Utilities.h"

MZSortCardMenuItem* MZSortCardMenuItem::create(const char* text, engine::Ref* target, engine::SEL_MenuHandler selector)
{
    auto* item = new MZSortCardMenuItem();
    item->_type = MZMenuItemType_LongGreen;
    if (!item->initItem(target, selector, 0.9f, 1)) {
        delete item;
        return nullptr;
    }
    item->setLabelText(text, 20);
    item->autorelease();
    return item;
}

void MZSortCardMenuItem::selected() { setSpriteFrameIfPresent(getItemBody(), "button_long_red.png"); }

void MZSortCardMenuItem::unselected() { setSpriteFrameIfPresent(getItemBody(), "button_long_green.png"); }
