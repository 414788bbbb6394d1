// ServerManager: the battle requests: start, revive and result. Until their
// completions are built the dispatcher routes their answers here, and each
// logs its name.
#include "Tools/ServerManager.h"

#include "Core/GameManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"

void ServerManager::inGame_startSinglePlayBattleCompleted()
{
    engine::log("ServerManager::inGame_startSinglePlayBattleCompleted()");
}
void ServerManager::inGame_reviveCompleted() { engine::log("ServerManager::inGame_reviveCompleted()"); }
void ServerManager::inGame_submitBattleResultCompleted()
{
    engine::log("ServerManager::inGame_submitBattleResultCompleted()");
}

void ServerManager::inGame_startSinglePlayBattle(const char* key)
{
    engine::log("ServerManager::inGame_startSinglePlayBattle()");
    GameManager* game = GameManager::sharedManager();
    const char* keyMember = game->_isDungeonGame ? "dungeonKey"
                            : TutorialManager::isInTutorial() ? "tutorialKey"
                                                              : "levelKey";
    setCurrentRequest("inGame_startSinglePlayBattle",
                      engine::formatString("{ \"%s\" : \"%s\", \"friendId\" : %d }", keyMember,
                                           escapeJsonText(key ? key : "").c_str(),
                                           game->getFriendListData()->partnerPlayerId));
    doHttpAction();
}

void ServerManager::inGame_submitBattleResult()
{
    engine::log("ServerManager::inGame_submitBattleResult()");
    GameManager* game = GameManager::sharedManager();
    setCurrentRequest("inGame_submitBattleResult",
                      engine::formatString("{ \"battleId\" : %d, \"gameResult\" : \"%s\" }",
                                           game->getGameData()->battleId, GameResultNames.at(game->_gameResult)));
    doHttpAction();
}
