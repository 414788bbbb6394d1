/*
 * Asks one question and handles both of its buttons itself; the base class only gets presses from
 * other senders.
 */
#include "Popup/ConfirmLogoutCommunityPopup.h"
#include "Popup/PopupLabels.h"

#include "KTAccountManagerC.h"
#include "labels/LabelTTF.h"

using namespace engine;

ConfirmLogoutCommunityPopup* ConfirmLogoutCommunityPopup::create()
{
    return createAutoreleased<ConfirmLogoutCommunityPopup>(IDENTITY);
}

void ConfirmLogoutCommunityPopup::load()
{
    MZConfirmationPopup::load();
    setTitle("登出社區");
    PopupLabels::black("你確定要退出社區嗎？", 18, Vec2(0, 0), this);
}

bool ConfirmLogoutCommunityPopup::buttonPressed(Ref* sender)
{
    if (_confirmItem && sender == _confirmItem.get()) {
        KTAccountManagerC::logout();
        // Set before triggerClose, so whatever the closing sets off already finds the answer. The
        // cancel branch sets the close flag instead and leaves _confirmed untouched.
        _confirmed = true;
        triggerClose();
        return true;
    }
    if (_closeItem && sender == _closeItem.get()) {
        setIsItemClosePressed(true);
        triggerClose();
        return true;
    }
    return MZConfirmationPopup::buttonPressed(sender);
}
