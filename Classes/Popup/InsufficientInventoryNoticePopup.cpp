#include "Popup/InsufficientInventoryNoticePopup.h"

InsufficientInventoryNoticePopup* InsufficientInventoryNoticePopup::create() { return engine::createAutoreleased<InsufficientInventoryNoticePopup>(IDENTITY); }

InsufficientInventoryNoticePopup::InsufficientInventoryNoticePopup() { _bgType = 0; }
