#include "Popup/ConfirmUpgradeWithStrongDevilPopup.h"

ConfirmUpgradeWithStrongDevilPopup* ConfirmUpgradeWithStrongDevilPopup::create() { return engine::createAutoreleased<ConfirmUpgradeWithStrongDevilPopup>(IDENTITY); }
