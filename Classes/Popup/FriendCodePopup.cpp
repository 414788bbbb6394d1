#include "Popup/FriendCodePopup.h"

FriendCodePopup* FriendCodePopup::create() { return engine::createAutoreleased<FriendCodePopup>(IDENTITY); }

FriendCodePopup::FriendCodePopup() { _bgType = 6; }
