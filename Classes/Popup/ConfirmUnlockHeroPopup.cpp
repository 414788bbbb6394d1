#include "Popup/ConfirmUnlockHeroPopup.h"

ConfirmUnlockHeroPopup* ConfirmUnlockHeroPopup::create() { return engine::createAutoreleased<ConfirmUnlockHeroPopup>(IDENTITY); }
