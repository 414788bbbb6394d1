#include "Popup/StoreExchangeCenterPopup.h"

StoreExchangeCenterPopup* StoreExchangeCenterPopup::create(bool friendPointTab)
{
    auto* popup = new StoreExchangeCenterPopup();
    popup->_friendPointTab = friendPointTab;  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}
