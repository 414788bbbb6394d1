#include "Popup/LevelDetailPopup.h"

#include "GamePopupAnimationMove.h"

LevelDetailPopup* LevelDetailPopup::create() { return engine::createAutoreleased<LevelDetailPopup>(IDENTITY); }

LevelDetailPopup::LevelDetailPopup()
{
    _bgType = 0;
    preloadSpriteSheet("level_detail.plist");
}

void LevelDetailPopup::load()
{
    MZPopup::load();
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
}
