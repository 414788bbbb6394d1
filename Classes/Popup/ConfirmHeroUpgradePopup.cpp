#include "Popup/ConfirmHeroUpgradePopup.h"

ConfirmHeroUpgradePopup* ConfirmHeroUpgradePopup::create() { return engine::createAutoreleased<ConfirmHeroUpgradePopup>(IDENTITY); }
