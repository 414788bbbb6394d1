/*
 * Builds the restore notice; a null body is shown as empty text.
 */
#include "Popup/FbWelcomeRestorePopup.h"

FbWelcomeRestorePopup* FbWelcomeRestorePopup::create(const char* body)
{
    auto* popup = new FbWelcomeRestorePopup();
    popup->init(IDENTITY);
    popup->setBody(body ? body : "");
    popup->autorelease();
    return popup;
}
