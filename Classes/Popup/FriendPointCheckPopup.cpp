#include "Popup/FriendPointCheckPopup.h"

FriendPointCheckPopup* FriendPointCheckPopup::create()
{
    return engine::createAutoreleased<FriendPointCheckPopup>(IDENTITY);
}
