#include "Popup/CreditPagePopup.h"

CreditPagePopup* CreditPagePopup::create() { return engine::createAutoreleased<CreditPagePopup>(IDENTITY); }

CreditPagePopup::CreditPagePopup() { _bgType = 0; }
