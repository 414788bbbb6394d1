// ServerManager: the friend, mail, option, push-token and invitation requests.
// Until their requests are built the dispatcher routes their answers here, and
// each completion logs its name.
#include "Tools/ServerManager.h"

#include "base/Log.h"

void ServerManager::option_searchIdCompleted() { engine::log("ServerManager::option_searchIdCompleted()"); }
void ServerManager::option_updatePlayerNameCompleted()
{
    engine::log("ServerManager::option_updatePlayerNameCompleted()");
}
void ServerManager::option_updatePlayerQuoteCompleted()
{
    engine::log("ServerManager::option_updatePlayerQuoteCompleted()");
}
void ServerManager::option_getCommunityListCompleted()
{
    engine::log("ServerManager::option_getCommunityListCompleted()");
}
void ServerManager::friend_refreshFdListCompleted() { engine::log("ServerManager::friend_refreshFdListCompleted()"); }
void ServerManager::friend_sendFdReqCompleted() { engine::log("ServerManager::friend_sendFdReqCompleted()"); }
void ServerManager::friend_acceptFdReqCompleted() { engine::log("ServerManager::friend_acceptFdReqCompleted()"); }
void ServerManager::friend_acceptMultiFdReqCompleted()
{
    engine::log("ServerManager::friend_acceptMultiFdReqCompleted()");
}
void ServerManager::friend_removeFdCompleted() { engine::log("ServerManager::friend_removeFdCompleted()"); }
void ServerManager::inbox_getUnreadMsgCompleted() { engine::log("ServerManager::inbox_getUnreadMsgCompleted()"); }
void ServerManager::inbox_sendMsgCompleted() { engine::log("ServerManager::inbox_sendMsgCompleted()"); }
void ServerManager::inbox_getMsgRewardCompleted() { engine::log("ServerManager::inbox_getMsgRewardCompleted()"); }
void ServerManager::pushNotification_UpdateTokenComplete()
{
    engine::log("ServerManager::pushNotification_UpdateTokenComplete()");
}
void ServerManager::invitation_getInviteInfoCompleted()
{
    engine::log("ServerManager::invitation_getInviteInfoCompleted()");
}
void ServerManager::invitation_acceptInvitationCompleted()
{
    engine::log("ServerManager::invitation_acceptInvitationCompleted()");
}
