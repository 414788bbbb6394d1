#include "Popup/ExtendInventoryNoticePopup.h"

ExtendInventoryNoticePopup* ExtendInventoryNoticePopup::create()
{
    return engine::createAutoreleased<ExtendInventoryNoticePopup>(IDENTITY);
}
