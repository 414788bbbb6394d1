#include "Popup/ConfirmUpgradePopup.h"

ConfirmUpgradePopup* ConfirmUpgradePopup::create() { return engine::createAutoreleased<ConfirmUpgradePopup>(IDENTITY); }
