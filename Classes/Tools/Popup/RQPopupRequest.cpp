/*
 * Holds a popup together with its parameters and hands them over only when getLoadedPopup is
 * called, not when the request is made.
 */
#include "Tools/Popup/RQPopupRequest.h"

#include "base/Dictionary.h"
#include "Tools/Popup/RQPopup.h"

RQPopupRequest* RQPopupRequest::create(RQPopup* popup, engine::Dictionary* parameters)
{
    return engine::createAutoreleased<RQPopupRequest>(popup, parameters);
}

RQPopupRequest::~RQPopupRequest() = default;

bool RQPopupRequest::init(RQPopup* popup, engine::Dictionary* parameters)
{
    if (popup) _popup = popup;
    if (parameters) _parameters = parameters;
    _priority = 0;
    return true;
}

RQPopup* RQPopupRequest::getPopup() const { return _popup.get(); }
engine::Dictionary* RQPopupRequest::getParameters() const { return _parameters.get(); }

RQPopup* RQPopupRequest::getLoadedPopup() const
{
    // Runs on each call, so asking twice loads twice. A request without a popup returns null.
    if (_popup && _parameters) _popup->loadParameters(_parameters.get());
    return _popup.get();
}
