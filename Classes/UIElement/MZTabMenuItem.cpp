/*
 * Animates a tab's picture on top of the base class's press handling, with both overrides working
 * on the scale of _itemBody and doing nothing more without one.
 */
#include "UIElement/MZTabMenuItem.h"

#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "sprites/Sprite.h"

MZTabMenuItem* MZTabMenuItem::create(engine::Sprite* picture, engine::Ref* target, engine::SEL_MenuHandler selector)
{
    auto* item = new MZTabMenuItem();
    item->_type = MZMenuItemType_Tab;
    if (item->initItem(picture, target, selector, 1, 1)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void MZTabMenuItem::selected()
{
    MZMenuItem::selected();
    if (!_itemBody) return;
    // Restarting from scale 1 lets a second press on the current tab replay the stretch.
    _itemBody->stopAllActions();
    _itemBody->setScale(1);
    // A picture 40 high grows to 52 in 0.15 s, then settles at 44 in another 0.2 s; its width
    // stays the same.
    _itemBody->runAction(engine::Sequence::create(engine::ScaleTo::create(kStretchSeconds, 1, kStretchScaleY),
                                                  engine::ScaleTo::create(kSettleSeconds, 1, kSettledScaleY)));
}

void MZTabMenuItem::unselected()
{
    MZMenuItem::unselected();
    if (!_itemBody) return;
    // A stretch still running would otherwise go on scaling the released tab.
    _itemBody->stopAllActions();
    _itemBody->setScaleX(1);
    _itemBody->setScaleY(kSettledScaleY);
    _itemBody->runAction(engine::ScaleTo::create(0, 1, 1));
}
