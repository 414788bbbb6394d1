#include "Popup/MailPopup.h"

MailPopup* MailPopup::create() { return engine::createAutoreleased<MailPopup>(IDENTITY); }

MailPopup::MailPopup() { _bgType = 2; }
