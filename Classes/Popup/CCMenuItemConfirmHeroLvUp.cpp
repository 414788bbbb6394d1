/*
 * Builds a menu item from one sprite frame and shows the pressed look by tinting that same
 * picture, so no second sprite is needed. The base class still does its own work on each press and
 * release, and the tint follows it.
 */
#include "Popup/CCMenuItemConfirmHeroLvUp.h"

#include "sprites/Sprite.h"

using namespace engine;

namespace {
const Color3B kHeld(166, 166, 166);
}

CCMenuItemConfirmHeroLvUp* CCMenuItemConfirmHeroLvUp::create(const char* frameName, Ref* target, SEL_MenuHandler selector)
{
    auto* item = new CCMenuItemConfirmHeroLvUp();
    if (!item->initItem(frameName, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool CCMenuItemConfirmHeroLvUp::initItem(const char* frameName, Ref* target, SEL_MenuHandler selector)
{
    Sprite* picture = frameName ? Sprite::createWithSpriteFrameName(frameName) : nullptr;
    // A null name or an unknown frame stops here with false, and create() then deletes the item
    // before it reaches the autorelease pool.
    return picture && initWithNormalSprite(picture, nullptr, nullptr, target, selector);
}

void CCMenuItemConfirmHeroLvUp::selected()
{
    MenuItemSprite::selected();
    if (Node* picture = getNormalImage()) picture->setColor(kHeld);
}

void CCMenuItemConfirmHeroLvUp::unselected()
{
    MenuItemSprite::unselected();
    if (Node* picture = getNormalImage()) picture->setColor(Color3B::WHITE);
}
