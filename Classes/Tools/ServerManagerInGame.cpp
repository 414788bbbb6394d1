// The battle's requests to the game server.
#include <cstdio>

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"

// Sends the battle id and the result's name. The lookup by at needs _gameResult to have an entry
// in GameResultNames.
void ServerManager::inGame_submitBattleResult()
{
    engine::log("ServerManager::inGame_submitBattleResult()");
    GameManager* game = GameManager::sharedManager();
    // A number and a short name fit here; snprintf would cut a longer body short and not write
    // past the end.
    char body[128];
    std::snprintf(body, sizeof(body), "{ \"battleId\": %d, \"gameResult\": \"%s\" }", game->getGameData()->battleId,
                  GameResultNames.at(game->_gameResult));
    setCurrentRequest("inGame_submitBattleResult", body);
    doHttpAction();
}

void ServerManager::inGame_revive()
{
    engine::log("ServerManager::inGame_revive()");
    setCurrentRequest("inGame_revive", "{}");
    doHttpAction();
}
