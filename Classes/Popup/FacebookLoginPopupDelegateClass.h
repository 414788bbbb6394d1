#pragma once
#include "Popup/FacebookLoginPopup.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "base/Number.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

// The object through which a screen opens the social-network login popup:
// it makes the popup for a mode, is the popup's delegate and keeps how the
// login ended once the popup has closed.
class FacebookLoginPopupDelegateClass : public engine::Ref, public RQPopupDelegate {
public:
    // No mode, no popup, login state 0.
    static FacebookLoginPopupDelegateClass* create();
    bool init() { return true; }

    // Keeps the mode (1 ask to log in first, 2 start at once) and makes the popup.
    void setValue(int mode);
    FacebookLoginPopup* getPopup() const { return _popup.get(); }
    // 0 until the popup has closed; then the popup's login state.
    int getLoginState() const { return _loginState; }

    void popupTriggerClose(RQPopup* popup) override;
    void popupStartShow(RQPopup* popup) override;
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

private:
    engine::RefPtr<engine::Integer> _mode;
    engine::RefPtr<FacebookLoginPopup> _popup;
    int _loginState = 0;
};
