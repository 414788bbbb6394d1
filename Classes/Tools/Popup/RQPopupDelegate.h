#pragma once

class RQPopup;

// What the owner of a popup hears about each step of its showing and hiding.
// Every default reports a programming error: owners override all five.
class RQPopupDelegate {
public:
    virtual ~RQPopupDelegate() = default;
    virtual void popupTriggerClose(RQPopup* popup);
    virtual void popupStartShow(RQPopup* popup);
    virtual void popupFinishShow(RQPopup* popup);
    virtual void popupStartHide(RQPopup* popup);
    virtual void popupFinishHide(RQPopup* popup);
};
