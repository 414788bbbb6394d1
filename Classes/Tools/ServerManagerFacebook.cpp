// ServerManager: the social-network requests. Until their requests are built
// the dispatcher routes their answers here, and each completion logs its name.
#include "Tools/ServerManager.h"

#include "Platform/FacebookManager.h"
#include "base/Dictionary.h"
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

void ServerManager::FBSDK_Login()
{
    engine::log("ServerManager::FBSDK_Login()");
    FacebookManager::sharedManager()->FB_Login();
}

void ServerManager::FBSDK_Logout()
{
    engine::log("ServerManager::FBSDK_Logout()");
    FacebookManager::sharedManager()->FB_Logout();
}

engine::String* ServerManager::getFbid() const { return FacebookManager::sharedManager()->getFbid(); }

engine::String* ServerManager::getFbName() const { return FacebookManager::sharedManager()->getFbName(); }

void ServerManager::facebook_startWithFb()
{
    engine::log("ServerManager::facebook_startWithFb()");
    setCurrentRequest("facebook_startWithFb",
                      engine::formatString("{ \"fb_ids_for_business\" : %s }", fbIdsForBusinessList().c_str()));
    doHttpAction();
}

// The namespaces and ids come from the social network: they are escaped, so
// none can change the request around them.
std::string ServerManager::fbIdsForBusinessList() const
{
    std::string list = "[ ";
    engine::Dictionary* ids = getFbIdsForBusiness();
    const std::vector<std::string> keys = ids ? ids->textKeys() : std::vector<std::string>();
    for (size_t index = 0; index < keys.size(); ++index) {
        auto* id = dynamic_cast<engine::String*>(ids->objectForKey(keys[index]));
        const std::string userId = id ? id->getString() : "";
        engine::log("appNamespace: %s", keys[index].c_str());
        engine::log("userid: %s", userId.c_str());
        list += engine::formatString(" { \"appNamespace\": \"%s\", \"userid\": \"%s\"}",
                                     escapeJsonText(keys[index]).c_str(), escapeJsonText(userId).c_str());
        if (index + 1 < keys.size()) list += ", ";
    }
    return list + " ]";
}
