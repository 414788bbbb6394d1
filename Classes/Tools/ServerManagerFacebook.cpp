// ServerManager: the social-network requests. Until their requests are built
// the dispatcher routes their answers here, and each completion logs its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::facebook_startWithFbCompleted() { engine::log("ServerManager::facebook_startWithFbCompleted()"); }
void ServerManager::facebook_fbRestoreCompleted() { engine::log("ServerManager::facebook_fbRestoreCompleted()"); }
void ServerManager::facebook_bindFbCompleted() { engine::log("ServerManager::facebook_bindFbCompleted()"); }
void ServerManager::facebook_fbImportFdsCompleted() { engine::log("ServerManager::facebook_fbImportFdsCompleted()"); }
void ServerManager::facebook_fbReqItemCompleted() { engine::log("ServerManager::facebook_fbReqItemCompleted()"); }
void ServerManager::facebook_fbShareCompleted() { engine::log("ServerManager::facebook_fbShareCompleted()"); }
void ServerManager::twitter_bindCompleted() { engine::log("ServerManager::twitter_bindCompleted()"); }
void ServerManager::twitter_shareCompleted() { engine::log("ServerManager::twitter_shareCompleted()"); }
void ServerManager::sinaWeibo_bindCompleted() { engine::log("ServerManager::sinaWeibo_bindCompleted()"); }
void ServerManager::sinaWeibo_shareCompleted() { engine::log("ServerManager::sinaWeibo_shareCompleted()"); }
void ServerManager::weChat_bindCompleted() { engine::log("ServerManager::weChat_bindCompleted()"); }
void ServerManager::weChat_shareCompleted() { engine::log("ServerManager::weChat_shareCompleted()"); }

void ServerManager::facebook_fbImportFds()
{
    engine::log("ServerManager::facebook_fbImportFds()");
    gameLogin_login();
}
