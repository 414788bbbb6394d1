#include "Core/GameLayerFlowController.h"

#include "Core/GameManager.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"

using namespace engine;

GameLayerFlowController* GameLayerFlowController::sharedManager()
{
    static GameLayerFlowController* instance = new GameLayerFlowController();  // lives for the run
    return instance;
}

void GameLayerFlowController::setLoginFinish()
{
    log("GameLayerFlowController::setLoginFinish()");
    if (TutorialManager::isInTutorial()) return;
    _isLoginFinished = true;
}

void GameLayerFlowController::checkUpdateCompleted()
{
    log("GameLayerFlowController::checkUpdateCompleted()");
    if (!GameManager::sharedManager()->isRegisterAlready()) {
        log("id <= 0, go register");
        return;
    }
    log("id > 0");
    ServerManager::sharedManager()->gameLogin_login();
}
