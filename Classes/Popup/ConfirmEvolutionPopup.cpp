#include "Popup/ConfirmEvolutionPopup.h"

ConfirmEvolutionPopup* ConfirmEvolutionPopup::create() { return engine::createAutoreleased<ConfirmEvolutionPopup>(IDENTITY); }
