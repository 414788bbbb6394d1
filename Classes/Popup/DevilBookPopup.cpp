#include "Popup/DevilBookPopup.h"

DevilBookPopup* DevilBookPopup::create() { return engine::createAutoreleased<DevilBookPopup>(IDENTITY); }

DevilBookPopup::DevilBookPopup() { _bgType = 3; }
