// ServerManager: the shop and exchange-centre requests. Until their requests
// are built the dispatcher routes their answers here, and each completion logs
// its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::shop_extendBagCompleted() { engine::log("ServerManager::shop_extendBagCompleted()"); }
void ServerManager::shop_recoverStaCompleted() { engine::log("ServerManager::shop_recoverStaCompleted()"); }
void ServerManager::shop_getExchangeItemListCompleted()
{
    engine::log("ServerManager::shop_getExchangeItemListCompleted()");
}
void ServerManager::shop_makeExchangeCompleted() { engine::log("ServerManager::shop_makeExchangeCompleted()"); }
