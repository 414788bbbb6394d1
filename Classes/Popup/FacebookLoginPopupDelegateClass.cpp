/*
 * Ties a login popup to the screen that opens it. setValue has to come before the show, as it
 * creates the popup and stores the mode; popupStartShow lays the popup out with that mode, and
 * popupFinishHide keeps the result.
 */
#include "Popup/FacebookLoginPopupDelegateClass.h"

#include "base/Log.h"

using namespace engine;

FacebookLoginPopupDelegateClass* FacebookLoginPopupDelegateClass::create()
{
    auto* object = new FacebookLoginPopupDelegateClass();
    object->autorelease();
    return object;
}

FacebookLoginPopupDelegateClass::~FacebookLoginPopupDelegateClass()
{
    _mode = nullptr;
    _popup = nullptr;
}

void FacebookLoginPopupDelegateClass::setValue(int mode)
{
    _mode = Integer::create(mode);
    _popup = FacebookLoginPopup::create();
}

void FacebookLoginPopupDelegateClass::popupTriggerClose(RQPopup*) { log("login facebook popup now trigger close"); }

void FacebookLoginPopupDelegateClass::popupStartShow(RQPopup*)
{
    // Forgets the result of an earlier showing.
    _loginState = 0;
    if (_popup) _popup->initWithIndex(_mode ? _mode.get() : Integer::create(FacebookLoginPopup::Mode_AskFirst));
}

void FacebookLoginPopupDelegateClass::popupFinishHide(RQPopup* popup)
{
    if (auto* login = dynamic_cast<FacebookLoginPopup*>(popup)) _loginState = login->getLoginState() ? 1 : 0;
}
