#include "Popup/LevelDetailPopup.h"

LevelDetailPopup* LevelDetailPopup::create() { return engine::createAutoreleased<LevelDetailPopup>(IDENTITY); }

LevelDetailPopup::LevelDetailPopup()
{
    _bgType = 0;
    preloadSpriteSheet("level_detail.plist");
}
