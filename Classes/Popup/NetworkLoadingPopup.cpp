#include "Popup/NetworkLoadingPopup.h"

NetworkLoadingPopup* NetworkLoadingPopup::create()
{
    return engine::createAutoreleased<NetworkLoadingPopup>(IDENTITY);
}
