// ServerManager: the card-room requests. Until their requests are built the
// dispatcher routes their answers here, and each completion logs its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::playerSetting_upgradeDevilCardCompleted()
{
    engine::log("ServerManager::playerSetting_upgradeDevilCardCompleted()");
}
void ServerManager::playerSetting_heroEvolutionCompleted()
{
    engine::log("ServerManager::playerSetting_heroEvolutionCompleted()");
}
void ServerManager::playerSetting_devilEvolutionCompleted()
{
    engine::log("ServerManager::playerSetting_devilEvolutionCompleted()");
}
void ServerManager::playerSetting_sellItemCompleted()
{
    engine::log("ServerManager::playerSetting_sellItemCompleted()");
}
void ServerManager::playerSetting_synchronizePlayerDevilDataCompleted()
{
    engine::log("ServerManager::playerSetting_synchronizePlayerDevilDataCompleted()");
}
void ServerManager::playerSetting_unlockHeroCompleted()
{
    engine::log("ServerManager::playerSetting_unlockHeroCompleted()");
}
void ServerManager::playerSetting_levelUpHeroCompleted()
{
    engine::log("ServerManager::playerSetting_levelUpHeroCompleted()");
}
