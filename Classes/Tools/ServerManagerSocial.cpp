// ServerManager: the friend, mail, option, push-token and invitation requests.
// The one-shot completions (search, friend request, accept, remove, mail
// reward) empty the social slot before they call the screen, so a screen
// that sends again from its callback keeps its new registration.
#include "Tools/ServerManager.h"

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "Platform/CCPushNotificationManager.h"
#include "Popup/RewardItemObject.h"
#include "base/Array.h"
#include "base/Log.h"
#include "base/Number.h"

namespace {

using Value = rapidjson::Value;

int intOr(const Value& object, const char* name, int fallback)
{
    const Value& value = ServerManager::member(object, name);
    return value.IsInt() ? value.GetInt() : fallback;
}

// Built from pointer and length, so a text containing a zero character is not cut short. Anything
// but a string gives an empty text, which callers cannot tell from an empty string sent by the
// server.
std::string textOr(const Value& object, const char* name)
{
    const Value& value = ServerManager::member(object, name);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

}  // namespace

// ---- requests -------------------------------------------------------------------------------

std::string ServerManager::joinedIdBody(const char* opening, engine::Array* ids)
{
    // The opening must end with the array's opening bracket, because only "]}" is added at the
    // end. With the opening {"msgIdAry":[ and the ids 3 and 7 the result is {"msgIdAry":[3,7]}.
    std::string body = opening;
    // Tracks whether an id has been written, not whether the index is 0. If the first object is
    // not an Integer it is skipped, and the next id must still go in without a leading comma.
    bool first = true;
    // A null array skips the loop, so the body then holds an empty list, the same as for an array
    // without ids.
    for (unsigned int i = 0; ids && i < ids->count(); ++i) {
        auto* id = dynamic_cast<engine::Integer*>(ids->objectAtIndex(i));
        if (!id) continue;
        body = engine::formatString(first ? "%s%d" : "%s,%d", body.c_str(), id->getValue());
        first = false;
    }
    body = engine::formatString("%s]}", body.c_str());
    engine::log("reqBody: %s", body.c_str());
    return body;
}

void ServerManager::option_searchId(int targetPlayerId)
{
    engine::log("ServerManager::option_searchId()");
    setCurrentRequest("option_searchId", engine::formatString("{ \"targetPlayerId\" : %d }", targetPlayerId));
    doHttpAction();
}

void ServerManager::friend_sendFdReq(int targetPlayerId)
{
    engine::log("ServerManager::friend_sendFdReq()");
    // The name is free text placed between quotes, so it is escaped: a quote inside it would
    // otherwise end the JSON string early. A missing name is sent as an empty one.
    engine::String* name = GameManager::sharedManager()->getPlayerData()->getPlayerName();
    setCurrentRequest("friend_sendFdReq",
                      engine::formatString("{ \"senderName\" : \"%s\", \"targetPlayerId\" : %d }",
                                           escapeJsonText(name ? name->getString() : "").c_str(), targetPlayerId));
    doHttpAction();
}

void ServerManager::friend_acceptFdReq(int targetPlayerId)
{
    engine::log("ServerManager::friend_acceptFdReq()");
    setCurrentRequest("friend_acceptFdReq", engine::formatString("{ \"targetPlayerId\" : %d }", targetPlayerId));
    doHttpAction();
}

// Takes message ids, whereas friend_acceptFdReq takes the id of a player.
void ServerManager::friend_acceptMultiFdReq(engine::Array* msgIds)
{
    engine::log("ServerManager::friend_acceptMultiFdReq()");
    setCurrentRequest("friend_acceptMultiFdReq", joinedIdBody("{\"msgIdAry\":[", msgIds));
    doHttpAction();
}

void ServerManager::friend_removeFd(int targetId)
{
    engine::log("ServerManager::friend_removeFd()");
    setCurrentRequest("friend_removeFd", engine::formatString("{ \"targetId\" : %d }", targetId));
    doHttpAction();
}

void ServerManager::inbox_getMsgReward(int messageId)
{
    engine::log("ServerManager::inbox_getMsgReward()");
    setCurrentRequest("inbox_getMsgReward", engine::formatString("{\"messageId\":%d}", messageId));
    doHttpAction();
}

// Uses the same request name as the single form, but messageId holds an array here. Both are
// answered in the same shape, and inbox_getMsgRewardCompleted tells them apart by the
// isGetMultiMsgReward member.
void ServerManager::inbox_getMultiMsgReward(engine::Array* messageIds)
{
    engine::log("ServerManager::inbox_getMultiMsgReward()");
    setCurrentRequest("inbox_getMsgReward", joinedIdBody("{\"messageId\":[", messageIds));
    doHttpAction();
}

void ServerManager::invitation_getInviteInfo()
{
    engine::log("ServerManager::invitation_getInviteInfo()");
    setCurrentRequest("invitation_getInviteInfo", engine::formatString("%s}", "{"));
    doHttpAction();
}

// The body grows in steps: the code AB12 ends as {"inviteCode": "AB12"}. A null code is sent as an
// empty string.
void ServerManager::invitation_acceptInvitation(const char* code)
{
    engine::log("ServerManager::invitation_acceptInvitation()");
    std::string body = "{";
    body = engine::formatString("%s\"inviteCode\": \"%s\"", body.c_str(), escapeJsonText(code ? code : "").c_str());
    body = engine::formatString("%s}", body.c_str());
    setCurrentRequest("invitation_acceptInvitation", body);
    doHttpAction();
}

// The argument is ignored. The token is read from the notification manager at the moment of
// sending, and is sent as an empty string when there is none.
void ServerManager::pushNotification_UpdateToken(engine::String*)
{
    engine::log("ServerManager::pushNotification_UpdateToken()");
    engine::String* token = CCPushNotificationManager::sharedManager()->getDeviceToken();
    setCurrentRequest("pushNotification_UpdateToken",
                      engine::formatString("{\"token\" : \"%s\" }",
                                           escapeJsonText(token ? token->getString() : "").c_str()));
    doHttpAction(nullptr, true);
}

// The name is escaped like the other free texts, and null is sent as an empty name; no length or
// content is checked here.
void ServerManager::option_updatePlayerName(const char* newName)
{
    engine::log("ServerManager::option_updatePlayerName()");
    setCurrentRequest("option_updatePlayerName",
                      engine::formatString("{ \"newName\" : \"%s\" }", escapeJsonText(newName ? newName : "").c_str()));
    doHttpAction();
}

void ServerManager::option_updatePlayerQuote(const char* newQuote)
{
    engine::log("ServerManager::option_updatePlayerQuote()");
    setCurrentRequest("option_updatePlayerQuote", engine::formatString("{ \"newQuote\" : \"%s\" }",
                                                                       escapeJsonText(newQuote ? newQuote : "").c_str()));
    doHttpAction();
}

void ServerManager::option_getCommunityList()
{
    setCurrentRequest("option_getCommunityList", "{}");
    doHttpAction();
}

void ServerManager::friend_refreshFdList()
{
    setCurrentRequest("friend_refreshFdList", "{}");
    doHttpAction();
}

void ServerManager::inbox_getUnreadMsg()
{
    setCurrentRequest("inbox_getUnreadMsg", "{}");
    doHttpAction();
}

void ServerManager::inbox_sendMsg()
{
    setCurrentRequest("inbox_sendMsg", "{}");
    doHttpAction();
}

// ---- completions ----------------------------------------------------------------------------

SocialRequestEventHandler* ServerManager::takeSocialHandler()
{
    // Reading and clearing go together, so one registration serves one answer and a second call
    // returns null. Callers therefore take the handler once, keep it in a local variable and call
    // through that.
    SocialRequestEventHandler* handler = _socialRequestEventHandler;
    _socialRequestEventHandler = nullptr;
    return handler;
}

void ServerManager::option_searchIdCompleted()
{
    engine::log("ServerManager::option_searchIdCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // A search that cannot be read tells the popup it found nobody, so it
    // leaves its wait.
    const bool usable = checkMembers(resBody, {{"isPlayer", ResValueType_Bool}, {"searchResult", Present}});
    // The test of usable comes first because GetBool may only be called on a bool. The record is
    // built only when a player was found, so the handler gets either true with the parsed record
    // or false with null.
    const bool found = usable && member(resBody, "isPlayer").GetBool();
    FriendData* record = found ? getFriendDataByRes(member(resBody, "searchResult")) : nullptr;
    if (SocialRequestEventHandler* handler = takeSocialHandler()) handler->handleSearchIdCompleted(found, record);
}

void ServerManager::friend_sendFdReqCompleted()
{
    engine::log("ServerManager::friend_sendFdReqCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // Unlike the search, an unreadable answer is reported as a failed request and the slot is not
    // emptied here. An isPlayer of false is a valid answer and takes the normal path below.
    if (!checkMembers(resBody, {{"isPlayer", ResValueType_Bool}, {"targetData", Present}})) {
        notifyRequestFailed("friend_sendFdReq");
        showUnexpectedErrorPopup();
        return;
    }
    const bool found = member(resBody, "isPlayer").GetBool();
    FriendData* record = found ? getFriendDataByRes(member(resBody, "targetData")) : nullptr;
    // The slot is taken after the record is built, as the last step, so nothing in this method
    // runs after the screen's callback.
    if (SocialRequestEventHandler* handler = takeSocialHandler())
        handler->handleSendFriendRequestCompleted(found, record);
}

// Accepting and removing differ only in the handler method to call, which comes in as a member
// pointer. Any new step added here affects both.
void ServerManager::completeFriendChange(void (SocialRequestEventHandler::*call)(bool, FriendData*))
{
    // The friend list is refreshed before the handler is called, so a screen that redraws from its
    // callback sees the changed list. It also runs when fData turns out to be null.
    refreshFdListByResData();
    rapidjson::Document document;
    const Value& fData = member(parseAnswer(document), "fData");
    if (fData.IsNull()) {
        engine::log("fData = null");
        // The popup is told, so it does not wait for an answer that came.
        if (SocialRequestEventHandler* handler = takeSocialHandler()) (handler->*call)(false, nullptr);
        showUnexpectedErrorPopup();
        return;
    }
    FriendData* record = getFriendDataByRes(fData);
    if (SocialRequestEventHandler* handler = takeSocialHandler()) (handler->*call)(true, record);
}

void ServerManager::friend_acceptFdReqCompleted()
{
    engine::log("ServerManager::friend_acceptFdReqCompleted()");
    completeFriendChange(&SocialRequestEventHandler::handleAcceptFriendRequestCompleted);
}

void ServerManager::friend_removeFdCompleted()
{
    engine::log("ServerManager::friend_removeFdCompleted()");
    completeFriendChange(&SocialRequestEventHandler::handleRemoveFriendCompleted);
}

// The answer concerns several friends, so no single record is passed. The handler is used without
// being taken and stays registered for further answers.
void ServerManager::friend_acceptMultiFdReqCompleted()
{
    engine::log("ServerManager::friend_acceptMultiFdReqCompleted()");
    refreshFdListByResData();
    if (_socialRequestEventHandler) _socialRequestEventHandler->handleAcceptMultiFriendRequestCompleted(true);
}

// Turns the earned items into cards sorted by kind: two entries of type 1 and one of type 2 give
// two devil cards and one element card. An entry of another type is logged and left out.
RewardItemObject* ServerManager::earnedRewardOf(const Value& reward)
{
    engine::Array* devils = engine::Array::create();
    engine::Array* elements = engine::Array::create();
    const Value& items = member(reward, "Items");
    // The IsArray test stands in the loop condition because rapidjson's Size requires an array.
    // Without an Items array both card lists stay empty, but the amounts below are still read.
    for (unsigned int i = 0; items.IsArray() && i < items.Size(); ++i) {
        const Value& entry = items[i];
        // One malformed entry is passed over and does not cost the player the rest of the list.
        if (!member(entry, "itemType").IsInt() || !member(entry, "itemId").IsInt()) continue;
        const int type = member(entry, "itemType").GetInt();
        const int id = member(entry, "itemId").GetInt();
        Item* card = nullptr;
        if (type == 1) {
            // No card may come back for an id, and the check keeps null out of the array.
            card = Item::createItemDevilCardFromDevil(id, 1);
            if (card) devils->addObject(card);
        } else if (type == 2) {
            card = Item::createItemElementCard(id);
            if (card) elements->addObject(card);
        } else {
            engine::log("unknow item type");
        }
    }
    // An amount the server leaves out counts as 0, so a reward of cards alone needs no Gold, Gem
    // or FriendPoint member.
    return RewardItemObject::create(intOr(reward, "Gold", 0), intOr(reward, "Gem", 0), intOr(reward, "FriendPoint", 0),
                                    devils, elements);
}

void ServerManager::inbox_getMsgRewardCompleted()
{
    engine::log("ServerManager::inbox_getMsgRewardCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    GameManager* game = GameManager::sharedManager();
    // Each balance is applied on its own, so an answer with only curGold changes the gold and
    // leaves gems and friend points alone. This differs from shop_makeExchangeCompleted, which
    // wants all three.
    if (member(resBody, "curGem").IsInt()) game->setMagicGem(member(resBody, "curGem").GetInt());
    if (member(resBody, "curGold").IsInt()) game->getGameData()->gold = member(resBody, "curGold").GetInt();
    if (member(resBody, "curFriendPoint").IsInt()) game->setFriendPoint(member(resBody, "curFriendPoint").GetInt());
    // The card rebuild's own save waits for the one below.
    _savesDeferred = true;
    // The cards are rebuilt only when itemKey is exactly "Item"; a missing key reads as empty and
    // skips the rebuild.
    if (textOr(resBody, "itemKey") == "Item") refreshPlayerItemArrayByResData();
    // Reset before the save below, so the deferral covers the rebuild and nothing else. A return
    // added between the two assignments would leave the flag set.
    _savesDeferred = false;
    // The server has paid already: the balances reach the store now.
    RecordStoreManager::sharedManager()->save();
    // The menu layer may not exist when the answer arrives. The refresh follows the balance
    // updates so that it can show the new amounts.
    if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) hub->refreshPlayerInfoLayer();

    const Value& multi = member(resBody, "isGetMultiMsgReward");
    // IsBool guards GetBool, and a missing member means a single message.
    const bool isMulti = multi.IsBool() && multi.GetBool();
    const Value& earned = member(resBody, "earnedReward");
    RewardItemObject* reward = earned.IsObject() ? earnedRewardOf(earned) : nullptr;
    // For a single message the handler gets null in place of the reward, so a screen must accept
    // null. The balances have been applied in either case.
    if (SocialRequestEventHandler* handler = takeSocialHandler())
        handler->handleGetMsgRewardCompleted(true, isMulti ? reward : nullptr);
}

// Serves both invitation answers; accept selects the log name, whether a response code is read,
// and the handler method at the end.
void ServerManager::completeInvitation(bool accept)
{
    const char* const name = accept ? "invitation_acceptInvitationCompleted()" : "invitation_getInviteInfoCompleted()";
    // Nothing from these answers is stored, so without a listener they are dropped before parsing.
    if (!_socialRequestEventHandler) {
        engine::log("no social request event handler is listening. directly returned.");
        return;
    }
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // Only the accept answer carries a code. One that is missing or not an int becomes -1 and
    // counts as refused, while the info answer is given 1 and goes straight to validation.
    const int code = accept ? intOr(resBody, "responseCode", -1) : 1;
    if (code != 1) {
        // Reached only when accepting. A code of 3 arrives as 3, -1, "", -1, "": the screen must
        // look at the code first, since the other values are placeholders.
        _socialRequestEventHandler->handleAcceptInvitationCompleted(code, -1, "", -1, "");
        return;
    }
    if (!checkMembers(resBody, {{"invitationCode", ResValueType_String}, {"curInvitedCount", ResValueType_Int},
                                {"invitedBy", ResValueType_String}, {"maxInviteCount", ResValueType_Int}})) {
        engine::log("==========");
        engine::log("%s, response data vaildation failed.", name);
        engine::log("==========");
        return;
    }
    const int maxCount = member(resBody, "maxInviteCount").GetInt();
    const int invited = member(resBody, "curInvitedCount").GetInt();
    const std::string own = textOr(resBody, "invitationCode");
    const std::string by = textOr(resBody, "invitedBy");
    // Both calls pass the limit, the player's own code, the number invited so far and the inviter
    // in that order; swapping the two counts or the two texts would still compile. The slot is not
    // emptied.
    if (accept)
        _socialRequestEventHandler->handleAcceptInvitationCompleted(code, maxCount, own, invited, by);
    else
        _socialRequestEventHandler->handleGetInviteInfoCompleted(maxCount, own, invited, by);
}

void ServerManager::invitation_getInviteInfoCompleted()
{
    engine::log("ServerManager::invitation_getInviteInfoCompleted()");
    completeInvitation(false);
}

void ServerManager::invitation_acceptInvitationCompleted()
{
    engine::log("ServerManager::invitation_acceptInvitationCompleted()");
    completeInvitation(true);
}

// The answer is only logged: no state changes and no screen is told.
void ServerManager::pushNotification_UpdateTokenComplete()
{
    engine::log("ServerManager::pushNotification_UpdateTokenComplete()");
}

void ServerManager::option_updatePlayerNameCompleted()
{
    engine::log("ServerManager::option_updatePlayerNameCompleted()");
}

void ServerManager::option_updatePlayerQuoteCompleted()
{
    engine::log("ServerManager::option_updatePlayerQuoteCompleted()");
}

void ServerManager::inbox_sendMsgCompleted() { engine::log("ServerManager::inbox_sendMsgCompleted()"); }

void ServerManager::option_getCommunityListCompleted()
{
    engine::log("ServerManager::option_getCommunityListCompleted()");
    rapidjson::Document document;
    if (!checkMembers(parseAnswer(document), {{"communityList", ResValueType_Array}})) showUnexpectedErrorPopup();
}

// The same refresh that completeFriendChange starts with, here without a call to the social
// handler.
void ServerManager::friend_refreshFdListCompleted()
{
    engine::log("ServerManager::friend_refreshFdListCompleted()");
    refreshFdListByResData();
}

void ServerManager::inbox_getUnreadMsgCompleted()
{
    engine::log("ServerManager::inbox_getUnreadMsgCompleted()");
    refreshInboxByResData();
}
