/*
 * Extends the popup with a confirm button to the right of the cancel button and remembers which
 * one closed it. Both buttons close through triggerClose(), so the flag set in buttonPressed() is
 * what tells the two outcomes apart.
 */
#include "UIElement/MZConfirmationPopup.h"

using namespace engine;

MZConfirmationPopup* MZConfirmationPopup::create()
{
    return createAutoreleased<MZConfirmationPopup>(3);
}

MZConfirmationPopup::~MZConfirmationPopup() { _confirmItem = nullptr; }

void MZConfirmationPopup::load()
{
    // The base load comes first because the confirm button is added to _menu, which must exist by
    // then.
    MZPopup::load();
    _confirmItem = initConfirmItem();
    if (_confirmItem) _menu->addChild(_confirmItem.get());
}

MZMenuItem* MZConfirmationPopup::initCloseItem()
{
    return makeButton(MZMenuItemType_MidRed, "取消", Vec2(-50, -getContentSize().height / 2 + 35));
}

MZMenuItem* MZConfirmationPopup::initConfirmItem()
{
    return makeButton(MZMenuItemType_MidGreen, "確定", Vec2(50, -getContentSize().height / 2 + 35));
}

bool MZConfirmationPopup::buttonPressed(Ref* sender)
{
    // The answer is settled before triggerClose(), so anything the closing runs already reads the
    // right value.
    _confirmed = false;
    if (_confirmItem && sender == _confirmItem.get()) {
        _confirmed = true;
        triggerClose();
        return true;
    }
    if (_closeItem && sender == _closeItem.get()) {
        triggerClose();
        return false;
    }
    return MZPopup::buttonPressed(sender);
}
