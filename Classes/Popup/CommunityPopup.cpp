#include "Popup/CommunityPopup.h"

namespace {
CommunityPopup* living = nullptr;  // not owned: cleared by its destructor
}

CommunityPopup* CommunityPopup::create()
{
    if (!living) living = engine::createAutoreleased<CommunityPopup>(IDENTITY);
    return living;
}

CommunityPopup::~CommunityPopup()
{
    if (living == this) living = nullptr;
}
