// ServerManager: the card-draw requests. Until their requests are built the
// dispatcher routes their answers here, and each completion logs its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::luckyDraw_makeLuckyDrawCompleted()
{
    engine::log("ServerManager::luckyDraw_makeLuckyDrawCompleted()");
}
void ServerManager::luckyDraw_refreshDrawResultCompleted()
{
    engine::log("ServerManager::luckyDraw_refreshDrawResultCompleted()");
}
void ServerManager::luckyDraw_acceptDrawResultCompleted()
{
    engine::log("ServerManager::luckyDraw_acceptDrawResultCompleted()");
}
void ServerManager::luckyDraw_finishLuckyDrawCompleted()
{
    engine::log("ServerManager::luckyDraw_finishLuckyDrawCompleted()");
}
void ServerManager::luckyDraw_getIsResumeCompleted() { engine::log("ServerManager::luckyDraw_getIsResumeCompleted()"); }
void ServerManager::luckyDraw_oldDrawCompleted() { engine::log("ServerManager::luckyDraw_oldDrawCompleted()"); }
