#include "Popup/FriendListPopup.h"

FriendListPopup* FriendListPopup::create(PlayerCellType mode)
{
    auto* popup = new FriendListPopup();
    popup->_mode = mode;  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}
