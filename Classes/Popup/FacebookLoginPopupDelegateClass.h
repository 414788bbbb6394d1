#pragma once
#include "base/Number.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "Popup/FacebookLoginPopup.h"
#include "Tools/Popup/RQPopupDelegate.h"

// The object through which a screen opens the social-network login popup;
// it keeps the popup and, once the popup has closed, how the login ended.
class FacebookLoginPopupDelegateClass : public engine::Ref, public RQPopupDelegate {
public:
    // No mode, no popup, final state 0. Auto-released.
    static FacebookLoginPopupDelegateClass* create();
    ~FacebookLoginPopupDelegateClass() override;
    bool init() { return true; }

    // Keeps the mode and creates the popup.
    void setValue(int mode);
    FacebookLoginPopup* getPopup() const { return _popup.get(); }
    // 1 when the popup closed after a completed sequence, else 0.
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
