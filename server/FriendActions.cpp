/*
 * Answers the friend actions of a player: run picks the handler by action key, the handler checks
 * the request body and the stored state, and refuses before it writes anything for that friend. A
 * request lives as an "FdReq" mail, which sendRequest adds and accept or acceptMany later claims
 * as they make the friendship. Most handlers that change the list end in friendListAnswer, which
 * reads the store again, so it has to run after the change.
 */
#include "FriendActions.h"

#include "Json.h"
#include "PlayerStore.h"
#include "SocialStore.h"

namespace gildmarch::server {

namespace {
// The refusal text in acceptMany names this limit in words, so the two have to change together.
constexpr size_t kMaxListed = 100;
}

// Has to list the same keys that run serves, because run does not refuse a key it fails to match.
bool FriendActions::handles(const std::string& key) {
    return key == "option_searchId" || key == "friend_sendFdReq" || key == "friend_acceptFdReq" ||
           key == "friend_acceptMultiFdReq" || key == "friend_removeFd" || key == "friend_refreshFdList" ||
           key == "option_getCommunityList";
}

ActionOutcome FriendActions::run(Database& db, const GameRequest& request, int64_t now) const {
    const std::string& key = request.actionKey();
    if (key == "option_searchId") return search(db, request);
    if (key == "friend_sendFdReq") return sendRequest(db, request, now);
    if (key == "friend_acceptFdReq") return accept(db, request, now);
    if (key == "friend_acceptMultiFdReq") return acceptMany(db, request, now);
    if (key == "friend_removeFd") return remove(db, request);
    if (key == "option_getCommunityList") return ActionOutcome::answer(key, "{\"communityList\":[]}");
    // What is left is friend_refreshFdList. A key added to handles without a branch above would
    // end here too and get the friend list.
    return ActionOutcome::answer(key, friendListAnswer(db, request.playerId()));
}

std::string FriendActions::friendListAnswer(Database& db, int32_t playerId, int32_t fDataId) {
    PlayerStore store(db);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::key(w, "friendInfo");
    store.writeFriends(w, playerId);
    // The default id of 0 leaves fData out altogether, while a positive id without a record gives
    // `"fData":null`. A reader of the answer can tell the two apart.
    if (fDataId > 0) {
        Json::key(w, "fData");
        if (!store.writePlayerRecord(w, fDataId)) w.Null();
    }
    w.EndObject();
    return Json::finish(buffer);
}

// An unknown id is an answer, not a refusal: the client shows "not found".
ActionOutcome FriendActions::search(Database& db, const GameRequest& request) const {
    auto target = Json::int32(request.body(), "targetPlayerId");
    if (!target) return ActionOutcome::refuse("UnExpectedError", "targetPlayerId is missing or not an int");
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::key(w, "searchResult");
    const bool found = *target > 0 && PlayerStore(db).writePlayerRecord(w, *target);
    if (!found) {
        // The searchResult key is already written and needs a value, so an empty object stands in
        // when there is no record. An id of 0 or below comes here without asking the store.
        w.StartObject();
        w.EndObject();
    }
    Json::boolMember(w, "isPlayer", found);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome FriendActions::sendRequest(Database& db, const GameRequest& request, int64_t now) const {
    auto target = Json::int32(request.body(), "targetPlayerId");
    auto senderName = Json::text(request.body(), "senderName");
    if (!target || !senderName)
        return ActionOutcome::refuse("UnExpectedError", "targetPlayerId or senderName missing or mistyped");
    const int32_t me = request.playerId();
    SocialStore social(db);
    // An unknown target is answered like a failed search, with isPlayer false. This comes before
    // the friendship and pending checks, which then deal with an existing player.
    if (*target <= 0 || !social.playerExists(*target))
        return ActionOutcome::answer(request.actionKey(), "{\"isPlayer\":false,\"targetData\":{}}");
    if (*target == me) return ActionOutcome::refuse("UnExpectedError", "a friend request to oneself");
    PlayerStore store(db);
    // The pending check that follows looks at requests from this player to the target. One going
    // the other way is a different pair and does not stop this request.
    if (store.isFriend(me, *target)) return ActionOutcome::refuse("UnExpectedError", "already friends");
    if (social.pendingRequest(me, *target)) return ActionOutcome::refuse("UnExpectedError", "a request is pending");
    // The mail names the sender as the server knows it, not as the body says.
    const std::string name = store.find(me)->name;
    // The type "FdReq" is what acceptMany compares against, so it has to be spelled the same in
    // both places.
    social.addMail(*target, me, "FdReq", name, name + " 想加你為好友", "", now);

    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::boolMember(w, "isPlayer", true);
    Json::key(w, "targetData");
    store.writePlayerRecord(w, *target);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome FriendActions::accept(Database& db, const GameRequest& request, int64_t now) const {
    auto target = Json::int32(request.body(), "targetPlayerId");
    if (!target) return ActionOutcome::refuse("UnExpectedError", "targetPlayerId is missing or not an int");
    const int32_t me = request.playerId();
    SocialStore social(db);
    // The sender goes first: here the target asked and this player answers, the reverse of the
    // order in sendRequest.
    auto pending = social.pendingRequest(*target, me);
    if (!pending) return ActionOutcome::refuse("UnExpectedError", "no friend request from that player");
    // A friendship takes a place in both lists, so both must have room. With a limit of 50, a
    // player with 49 friends can accept one more, and one with 50 is refused.
    if (social.friendCount(me) >= _settings.maxFriends || social.friendCount(*target) >= _settings.maxFriends)
        return ActionOutcome::refuse("UnExpectedError", "a friend list is full");
    social.befriend(me, *target, now);
    // The mail is claimed after the friendship is made, so it counts as dealt with if its id is
    // later sent to acceptMany.
    social.claimMail(*pending);
    return ActionOutcome::answer(request.actionKey(), friendListAnswer(db, me, *target));
}

ActionOutcome FriendActions::acceptMany(Database& db, const GameRequest& request, int64_t now) const {
    auto ids = Json::intList(request.body(), "msgIdAry", kMaxListed);
    if (!ids) return ActionOutcome::refuse("UnExpectedError", "msgIdAry is not a list of at most 100 ints");
    const int32_t me = request.playerId();
    SocialStore social(db);
    PlayerStore store(db);
    // The ids are handled one after the other, and the friend counts are read again for each new
    // friend. With a limit of 50 and 48 friends, two new senders fit and a third is refused.
    for (int32_t id : *ids) {
        auto mail = social.mail(id);
        // The mail must be addressed to this player and be a friend request; otherwise a player
        // could claim a gift, or another player's mail, by its id.
        if (!mail || mail->playerId != me || mail->type != "FdReq")
            return ActionOutcome::refuse("UnExpectedError", "a message id is not one of the player's requests");
        // A request already claimed is passed over and not refused, so a list sent twice still
        // gets its answer.
        if (mail->claimed) continue;
        // A sender who is already a friend needs no free place: the limit is not checked, and the
        // mail is just claimed.
        if (!store.isFriend(me, mail->senderPid)) {
            if (social.friendCount(me) >= _settings.maxFriends ||
                social.friendCount(mail->senderPid) >= _settings.maxFriends)
                return ActionOutcome::refuse("UnExpectedError", "a friend list is full");
            social.befriend(me, mail->senderPid, now);
        }
        social.claimMail(id);
    }
    // Several players may have been added, so no single fData record is asked for.
    return ActionOutcome::answer(request.actionKey(), friendListAnswer(db, me));
}

ActionOutcome FriendActions::remove(Database& db, const GameRequest& request) const {
    auto target = Json::int32(request.body(), "targetId");
    if (!target) return ActionOutcome::refuse("UnExpectedError", "targetId is missing or not an int");
    const int32_t me = request.playerId();
    if (!PlayerStore(db).isFriend(me, *target)) return ActionOutcome::refuse("UnExpectedError", "not a friend");
    SocialStore(db).unfriend(me, *target);
    // The answer carries the removed player's record as fData beside the shortened list, as accept
    // does for the added one.
    return ActionOutcome::answer(request.actionKey(), friendListAnswer(db, me, *target));
}

}  // namespace gildmarch::server
