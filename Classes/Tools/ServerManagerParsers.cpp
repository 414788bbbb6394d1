// ServerManager: the list parsers of the answer being handled.
#include "Tools/ServerManager.h"

#include "Core/FriendBattleState.h"
#include "Core/FriendData.h"
#include "base/Log.h"

void ServerManager::refreshPlayerItemArrayByResData() { engine::log("ServerManager::refreshPlayerItemArrayByResData()"); }
void ServerManager::refreshInboxByResData() { engine::log("ServerManager::refreshInboxByResData()"); }
void ServerManager::refreshFdListByResData() { engine::log("ServerManager::refreshFdListByResData()"); }
void ServerManager::refreshRandomPlayerArrayByResData()
{
    engine::log("ServerManager::refreshRandomPlayerArrayByResData()");
}
void ServerManager::refreshDungeonsControllerByResData()
{
    engine::log("ServerManager::refreshDungeonsControllerByResData()");
}
void ServerManager::refreshSpecialDrawsControllerByResData()
{
    engine::log("ServerManager::refreshSpecialDrawsControllerByResData()");
}
void ServerManager::refreshBattleBoostersByResData() { engine::log("ServerManager::refreshBattleBoostersByResData()"); }
void ServerManager::refreshLuckyDrawBoostersByResData()
{
    engine::log("ServerManager::refreshLuckyDrawBoostersByResData()");
}
void ServerManager::refreshUpgradeBoostersByResData() { engine::log("ServerManager::refreshUpgradeBoostersByResData()"); }

FriendData* ServerManager::getFriendDataByRes(const rapidjson::Value&)
{
    engine::log("ServerManager::getFriendDataByRes()");
    return nullptr;
}

FriendBattleState* ServerManager::checkState(int playerId, engine::Dictionary* oldStates, long lastseen)
{
    const CCDate seen(lastseen);
    auto* old = oldStates ? dynamic_cast<FriendBattleState*>(oldStates->objectForKey(std::to_string(playerId))) : nullptr;
    const bool stillBusy = old && !old->getAvailble() && old->getLoginTime() == seen;
    return FriendBattleState::create(seen, !stillBusy);
}
