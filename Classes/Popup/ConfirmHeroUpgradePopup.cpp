#include "Popup/ConfirmHeroUpgradePopup.h"

#include "Core/Utilities.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/MZMenuItem.h"

ConfirmHeroUpgradePopup* ConfirmHeroUpgradePopup::create() { return engine::createAutoreleased<ConfirmHeroUpgradePopup>(IDENTITY); }

void ConfirmHeroUpgradePopup::setCancelButtonDisable()
{
    if (MZMenuItem* cancel = getCloseItem()) cancel->setEnabled(false);
    runTintFlash(getConfirmItem());
}

bool ConfirmHeroUpgradePopup::buttonPressed(engine::Ref* sender)
{
    const bool answer = MZConfirmationPopup::buttonPressed(sender);
    if (sender && TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    return answer;
}
