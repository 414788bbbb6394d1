#include "Popup/FacebookLoginPopupDelegateClass.h"

#include "base/Log.h"

using namespace engine;

FacebookLoginPopupDelegateClass* FacebookLoginPopupDelegateClass::create()
{
    return createAutoreleased<FacebookLoginPopupDelegateClass>();
}

void FacebookLoginPopupDelegateClass::setValue(int mode)
{
    _mode = Integer::create(mode);
    _popup = FacebookLoginPopup::create();
}

void FacebookLoginPopupDelegateClass::popupTriggerClose(RQPopup*) { log("login facebook popup now trigger close"); }

void FacebookLoginPopupDelegateClass::popupStartShow(RQPopup*)
{
    _loginState = 0;
    if (_popup) _popup->initWithIndex(_mode ? _mode.get() : Integer::create(1));
}

void FacebookLoginPopupDelegateClass::popupFinishHide(RQPopup* popup)
{
    if (auto* login = dynamic_cast<FacebookLoginPopup*>(popup)) _loginState = login->getLoginState() ? 1 : 0;
}
