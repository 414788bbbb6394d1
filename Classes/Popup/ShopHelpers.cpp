#include "Popup/ShopHelpers.h"

#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"

GameMenuLayer* currentHub() { return GameLayerFlowController::sharedManager()->_gameMenuLayer; }

void refreshHubPlayerInfo()
{
    GameMenuLayer* hub = currentHub();
    if (!hub) return;
    hub->loadPlayerInfoLayer();
    hub->refreshPlayerInfoLayer();
}
