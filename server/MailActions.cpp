/*
 * Answers the two mail actions. run() picks by action key: the refresh writes the player's
 * unclaimed mail, while claim() gathers the ids, closes each mail and collects what it pays. Cards
 * are stored as they are met, but currencies wait in an Earned total until every mail is done. One
 * PlayerRow is carried through both steps and saved once, before the answer is written from it.
 */
#include "MailActions.h"

#include "Json.h"
#include "PlayerStore.h"
#include "SocialStore.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace gildmarch::server {

namespace {

// The refusal text in claim() names this number too, so the two must change together.
constexpr size_t kMaxClaimed = 100;
// Bounds the copies made from one card entry, so a mail that lists several cards can bring more
// than this in all.
constexpr int32_t kMaxCardsPerMail = 50;

// Totals over all mails of one claim. They are 64-bit because a hundred mails may each pay up to
// 2147483647, far beyond a 32-bit sum.
struct Earned {
    int64_t gold = 0;
    int64_t gems = 0;
    int64_t friendPoints = 0;
    std::vector<std::pair<int32_t, int32_t>> items;  // (type, id)
};

// The sum is made in 64 bits and then held between 0 and the 32-bit maximum: 2147483000 + 1000
// would be 2147484000 and becomes 2147483647. The surplus is lost.
int32_t clampedAdd(int32_t balance, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(balance + amount, 0, std::numeric_limits<int32_t>::max()));
}

// A missing, non-integer or negative value counts as 0, so a mail can never take anything from a
// balance.
int32_t intIn(const rapidjson::Value& object, const char* name) {
    auto value = Json::int32(object, name);
    return value ? std::max(*value, 0) : 0;
}

}  // namespace

// run() treats any key other than the claim as the refresh, so a key added here also needs its own
// branch there.
bool MailActions::handles(const std::string& key) { return key == "inbox_getMsgReward" || key == "inbox_getUnreadMsg"; }

ActionOutcome MailActions::run(Database& db, const GameRequest& request) const {
    if (request.actionKey() == "inbox_getMsgReward") return claim(db, request);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::key(w, "unreadMsgs");
    PlayerStore(db).writeUnreadMail(w, request.playerId());
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome MailActions::claim(Database& db, const GameRequest& request) const {
    const rapidjson::Value* ids = Json::member(request.body(), "messageId");
    // Remembered for the answer as well: a list with a single id still counts as many.
    const bool many = ids && ids->IsArray();
    std::vector<int32_t> messageIds;
    if (many) {
        auto list = Json::intList(request.body(), "messageId", kMaxClaimed);
        if (!list) return ActionOutcome::refuse("UnExpectedError", "messageId is not a list of at most 100 ints");
        messageIds = *list;
    } else if (auto one = Json::int32(request.body(), "messageId")) {
        messageIds.push_back(*one);
    } else {
        return ActionOutcome::refuse("UnExpectedError", "messageId is missing or not an int or a list");
    }

    const int32_t me = request.playerId();
    SocialStore social(db);
    PlayerStore store(db);
    PlayerRow player = *store.find(me);
    Earned earned;
    for (int32_t id : messageIds) {
        auto mail = social.mail(id);
        // An unknown id and another player's mail get the same refusal, so the answer does not
        // tell which it was.
        if (!mail || mail->playerId != me)
            return ActionOutcome::refuse("UnExpectedError", "a message id is not one of the player's");
        // A friend request is answered, never claimed; a claimed mail is gone.
        if (mail->claimed || mail->type == "FdReq") continue;
        // Closed before its value is read, so a "Reward" mail whose value is no valid object pays
        // nothing and still counts as claimed.
        social.claimMail(id);
        if (mail->type != "Reward") continue;
        rapidjson::Document value;
        value.Parse(mail->valueJson.c_str(), mail->valueJson.size());
        if (value.HasParseError() || !value.IsObject()) continue;
        earned.gold += intIn(value, "Gold");
        earned.gems += intIn(value, "Gem");
        earned.friendPoints += intIn(value, "FriendPoint");
        for (const char* list : {"DevilAry", "ElementAry"}) {
            const rapidjson::Value* cards = Json::member(value, list);
            if (!cards || !cards->IsArray()) continue;
            const int32_t type = std::string(list) == "DevilAry" ? 1 : 2;
            for (const auto& card : cards->GetArray()) {
                auto itemId = Json::int32(card, "itemId");
                // A card the game data does not know is skipped alone; the other cards and the
                // currencies are still paid. An entry that is not an object has no itemId and ends
                // here too.
                if (!itemId || (type == 1 ? !_data.hasDevil(*itemId) : !_data.elementCard(*itemId))) continue;
                const int32_t level = std::max(intIn(card, "itemLevel"), 1);
                // A missing amount reads as 0 and becomes 1 copy; 80 becomes 50. The level above
                // is raised to at least 1 in the same way.
                const int32_t amount = std::clamp(intIn(card, "itemAmount"), 1, kMaxCardsPerMail);
                for (int32_t k = 0; k < amount; ++k) {
                    // Each copy is a card of its own, and the call moves on the row's next unique
                    // id, so every copy must go through this same row.
                    store.addCard(player, *itemId, type, level);
                    earned.items.emplace_back(type, *itemId);
                }
            }
        }
    }
    player.gold = clampedAdd(player.gold, earned.gold);
    player.gem = clampedAdd(player.gem, earned.gems);
    player.friendPoint = clampedAdd(player.friendPoint, earned.friendPoints);
    // Has to follow the loop: it stores the unique-id counter that addCard moved, together with
    // the new balances.
    store.saveGameplay(player);

    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "curGem", player.gem);
    Json::intMember(w, "curGold", player.gold);
    Json::intMember(w, "curFriendPoint", player.friendPoint);
    // The full card list is sent only when this claim added cards.
    if (!earned.items.empty()) {
        Json::textMember(w, "itemKey", "Item");
        Json::key(w, "devilCardData");
        store.writeOwnedCards(w, me);
    }
    Json::boolMember(w, "isGetMultiMsgReward", many);
    Json::key(w, "earnedReward");
    w.StartObject();
    // These are the amounts the mails paid, which can exceed the change in the balance when that
    // reached its maximum.
    Json::intMember(w, "Gold", earned.gold);
    Json::intMember(w, "Gem", earned.gems);
    Json::intMember(w, "FriendPoint", earned.friendPoints);
    Json::key(w, "Items");
    w.StartArray();
    // One entry per copy: an amount of 3 gives three equal entries.
    for (const auto& [type, id] : earned.items) {
        w.StartObject();
        Json::intMember(w, "itemType", type);
        Json::intMember(w, "itemId", id);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

}  // namespace gildmarch::server
