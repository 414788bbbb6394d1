#include "Popup/GameLosePopup.h"

GameLosePopup* GameLosePopup::create() { return engine::createAutoreleased<GameLosePopup>(IDENTITY); }
