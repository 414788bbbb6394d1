#include "Popup/DungeonDetailPopup.h"

#include "GamePopupAnimationMove.h"

DungeonDetailPopup* DungeonDetailPopup::create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty)
{
    auto* popup = new DungeonDetailPopup();
    if (dungeon) {
        popup->_dungeon = dungeon;
        popup->_difficulty = difficulty;
    }
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

DungeonDetailPopup::DungeonDetailPopup()
{
    _bgType = 0;
    preloadSpriteSheet("level_detail.plist");
}

void DungeonDetailPopup::load()
{
    MZPopup::load();
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Right));
}
