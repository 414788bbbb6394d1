/*
 * Hides the hub's bars once the notice popup is shown, brings them back before the base class
 * finishes hiding, and keeps a pointer to the picture a subclass adds.
 */
#include "Popup/LoginChainStep.h"

#include "Popup/LoginChainHelpers.h"
#include "sprites/Sprite.h"

LoginChainStep::LoginChainStep() { preloadSpriteSheet("login.plist"); }

void LoginChainStep::show(RQPopupDelegate* delegate)
{
    MZNoticePopup::show(delegate);
    setHubBarsEnabled(false);
}

void LoginChainStep::hideFinished()
{
    setHubBarsEnabled(true);
    MZNoticePopup::hideFinished();
}

void LoginChainStep::addPicture(const std::string& patchFile, const std::string& frameName)
{
    _picture = addLoginChainPicture(this, patchFile, frameName);
}
