#include "Popup/FacebookLoginPopup.h"

FacebookLoginPopup* FacebookLoginPopup::create() { return engine::createAutoreleased<FacebookLoginPopup>(IDENTITY); }
