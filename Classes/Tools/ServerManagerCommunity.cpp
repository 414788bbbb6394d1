// ServerManager: the community-SDK and dungeon requests. Until their requests
// are built the dispatcher routes their answers here, and each completion logs
// its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::ktplay_bindCompleted() { engine::log("ServerManager::ktplay_bindCompleted()"); }
void ServerManager::ktplay_submitLogCompleted() { engine::log("ServerManager::ktplay_submitLogCompleted()"); }
void ServerManager::dungeon_createNewDungeonCompleted()
{
    engine::log("ServerManager::dungeon_createNewDungeonCompleted()");
}
void ServerManager::dungeon_send2ndInvitationCompleted()
{
    engine::log("ServerManager::dungeon_send2ndInvitationCompleted()");
}
void ServerManager::dungeon_acceptMemberInvitationCompleted()
{
    engine::log("ServerManager::dungeon_acceptMemberInvitationCompleted()");
}
void ServerManager::dungeon_acceptSupportInvitationCompleted()
{
    engine::log("ServerManager::dungeon_acceptSupportInvitationCompleted()");
}
void ServerManager::dungeon_getDetailCompleted() { engine::log("ServerManager::dungeon_getDetailCompleted()"); }
void ServerManager::dungeonGame_submitResult(int dungeonId, int damage)
{
    engine::log("ServerManager::dungeonGame_submitResult()");
    setCurrentRequest("dungeonGame_submitResult",
                      engine::formatString("{ \"dungeonId\" : %d, \"damage\" : %d }", dungeonId, damage));
    doHttpAction();
}

void ServerManager::dungeonGame_activateCompleted() { engine::log("ServerManager::dungeonGame_activateCompleted()"); }
void ServerManager::dungeonGame_joinCompleted() { engine::log("ServerManager::dungeonGame_joinCompleted()"); }
void ServerManager::dungeonGame_submitResultCompleted()
{
    engine::log("ServerManager::dungeonGame_submitResultCompleted()");
}
void ServerManager::dungeonGame_reviveCompleted() { engine::log("ServerManager::dungeonGame_reviveCompleted()"); }
void ServerManager::dungeonGame_giveUpCompleted() { engine::log("ServerManager::dungeonGame_giveUpCompleted()"); }
