// ServerManager: registration, login, the tutorial checkpoint and the news file.
#include "Tools/ServerManager.h"

#include "Core/GameManager.h"
#include "base/Log.h"

void ServerManager::registration_register(const char* name, int selectedHero)
{
    engine::log("ServerManager::registration_register()");
    engine::String* fbid = GameManager::sharedManager()->getPlayerData()->getFacebookId();
    const std::string body = engine::formatString(
        "{ \"udid\" : \"%s\", \"fbid\" : \"%s\", \"playerName\" : \"%s\", \"selectedHero\" : %d }", "0000",
        escapeJsonText(fbid ? fbid->getString() : "0").c_str(), escapeJsonText(name ? name : "").c_str(),
        selectedHero);
    setCurrentRequest("registration_register", body);
    doHttpAction();
}

void ServerManager::tutorial_updateTutorialStartState(int state)
{
    engine::log("ServerManager::tutorial_updateTutorialStartState");
    // The finished tutorial travels as -1.
    const int sent = state == 102 ? -1 : state;
    setCurrentRequest("tutorial_updateTutorialStartState",
                      engine::formatString("{ \"newTutorialState\" : %d }", sent));
    doHttpAction();
}

void ServerManager::gameLogin_login()
{
    engine::log("ServerManager::gameLogin_login()");
    setCurrentRequest("gameLogin_login", "{}");
    doHttpAction();
}

void ServerManager::registration_registerCompleted() { engine::log("ServerManager::registration_registerCompleted()"); }

void ServerManager::tutorial_updateTutorialStartStateCompleted()
{
    engine::log("ServerManager::tutorial_updateTutoialStartStateCompleted()");
}

void ServerManager::gameLogin_loginCompleted() { engine::log("ServerManager::gameLogin_loginCompleted()"); }

void ServerManager::saveNotices() { engine::log("ServerManager::saveNotices()"); }
