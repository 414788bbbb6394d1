/*
 * Serves five request keys that link players to social-network accounts and reward shares. For
 * start, bind and import, askNetwork turns the request into a SocialNetworkAnswer, and run hands
 * it to the matching action, which returns any refusal held in it; the two share keys ignore it.
 * Start and bind also record which account the peer proved, and registrationNetworkId later reads
 * that record. The id "0" stands for no account throughout. Links, friendships and share marks go
 * through SocialStore, gold and the player's own data through PlayerStore.
 */
#include "SocialNetworkActions.h"

#include "BattleStore.h"
#include "FriendActions.h"
#include "PlayerSecrets.h"
#include "Json.h"
#include "PlayerStore.h"
#include "SocialStore.h"

#include <set>

namespace gildmarch::server {

namespace {

// Each entry costs one network call, made one after another, so this cap also bounds how long a
// request can block.
constexpr size_t kMaxAppIds = 20;
constexpr size_t kMaxFriendIds = 5000;
// Counted in bytes, as GetStringLength and size() do, not in characters.
constexpr size_t kMaxIdLength = 128;

// The type test has to come first, because RapidJSON asserts when the length of a non-string is
// read. A text of 128 bytes passes; an empty one or one of 129 does not.
bool isIdText(const rapidjson::Value& v) {
    return v.IsString() && v.GetStringLength() > 0 && v.GetStringLength() <= kMaxIdLength;
}

}  // namespace

// Keeps a reference to the settings, which must therefore outlive this object. Without a
// configured CA file, ca.crt in the data directory verifies the network.
SocialNetworkActions::SocialNetworkActions(const ServerSettings& settings)
    : _settings(settings),
      _network(settings.social.socialNetworkAddress,
               settings.social.socialNetworkCaFile.empty() ? settings.dataDir + "/ca.crt"
                                                            : settings.social.socialNetworkCaFile) {}

bool SocialNetworkActions::handles(const std::string& key) {
    return asksNetwork(key) || key == "facebook_fbShare" || key == "facebook_fbShare_inGameBattleResult";
}

// For these keys askNetwork has to be called before run: a default SocialNetworkAnswer has no
// refusal and the id "0", which start and bind would take for a proven account.
bool SocialNetworkActions::asksNetwork(const std::string& key) {
    return key == "facebook_startWithFb" || key == "facebook_bindFb" || key == "facebook_fbImportFds";
}

SocialNetworkAnswer SocialNetworkActions::askNetwork(Database& db, const GameRequest& request) const {
    if (request.actionKey() == "facebook_fbImportFds") return accountOfPlayer(db, request);
    return ownerOfAppIds(request);
}

// Expects a key that handles accepts, since whatever is not one of the three tested here ends in
// share. The answer must belong to this same request.
ActionOutcome SocialNetworkActions::run(Database& db, const GameRequest& request, int64_t now,
                                        const SocialNetworkAnswer& network) const {
    const std::string& key = request.actionKey();
    if (key == "facebook_startWithFb") return start(db, request, now, network);
    if (key == "facebook_bindFb") return bind(db, request, now, network);
    if (key == "facebook_fbImportFds") return importFriends(db, request, now, network);
    return share(db, request);
}

// Resolves every listed id and accepts the list only if all lead to one account. Ids that resolve
// to 77, 77 and 78 are refused at the third. An unreachable network ends in the same refusal as an
// unknown id.
SocialNetworkAnswer SocialNetworkActions::ownerOfAppIds(const GameRequest& request) const {
    SocialNetworkAnswer answer;
    const rapidjson::Value* ids = Json::member(request.body(), "fb_ids_for_business");
    if (!ids || !ids->IsArray() || ids->Empty() || ids->Size() > kMaxAppIds) {
        answer.refusal = ActionOutcome::refuse("UnExpectedError", "fb_ids_for_business is not a list of 1 to 20 ids");
        return answer;
    }
    std::string networkId;
    for (const auto& entry : ids->GetArray()) {
        const rapidjson::Value* ns = Json::member(entry, "appNamespace");
        const rapidjson::Value* user = Json::member(entry, "userid");
        if (!ns || !user || !isIdText(*ns) || !isIdText(*user)) {
            answer.refusal = ActionOutcome::refuse("UnExpectedError", "a per-app id is malformed");
            return answer;
        }
        auto owner = _network.owner(ns->GetString(), user->GetString());
        // networkId is empty only until the first id resolves, as the client never returns an
        // empty account id; from then on each owner has to match it.
        if (!owner || (!networkId.empty() && owner->networkId != networkId)) {
            answer.refusal = ActionOutcome::refuse("UnExpectedError", "a per-app id is unknown to the social network");
            return answer;
        }
        networkId = owner->networkId;
    }
    answer.networkId = networkId;
    return answer;
}

SocialNetworkAnswer SocialNetworkActions::accountOfPlayer(Database& db, const GameRequest& request) const {
    SocialNetworkAnswer answer;
    answer.networkId = SocialStore(db).networkIdOf(request.playerId());
    // Without an account there is nothing to ask. This is not a refusal yet: importFriends makes
    // it one.
    if (answer.networkId == "0") return answer;
    auto account = _network.account(answer.networkId);
    if (!account) {
        answer.refusal = ActionOutcome::refuse("UnExpectedError", "the social network does not know the account");
        return answer;
    }
    answer.friends = account->friends;
    return answer;
}

// An unproven or taken claim becomes "0" and not an error. With a window of 600 seconds, a
// verification recorded at 1000 still counts at 1600 but not at 1601.
std::string SocialNetworkActions::registrationNetworkId(Database& db, const std::string& claimed,
                                                        const std::string& peer, int64_t now) const {
    if (claimed == "0") return claimed;
    SocialStore social(db);
    if (!social.verifiedSince(peer, claimed, now - _settings.social.verificationSeconds)) return "0";
    // An account belongs to one player.
    return social.playerOfNetworkId(claimed) ? "0" : claimed;
}

// The id must name an existing player; start passes one it has just looked up. The result is
// finished JSON text, so that start can embed it whole.
std::string SocialNetworkActions::playerBody(Database& db, int32_t playerId) {
    PlayerStore store(db);
    const PlayerRow p = *store.find(playerId);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "playerId", p.playerId);
    Json::textMember(w, "facebookId", p.facebookId);
    Json::textMember(w, "playerName", p.name);
    Json::textMember(w, "playerTitle", p.title);
    Json::textMember(w, "playerQuote", p.quote);
    Json::intMember(w, "playerLevel", p.level);
    Json::intMember(w, "playerExp", p.exp);
    Json::intMember(w, "playerSta", p.sta);
    Json::intMember(w, "playerCurMaxSta", p.maxSta);
    Json::intMember(w, "playerProgress", p.progress);
    Json::intMember(w, "tutorialStartState", p.tutorialState);
    Json::intMember(w, "selectedHero", p.selectedHero);
    // Json::key writes only the name; the store call after it has to supply the value, or the
    // object is malformed.
    Json::key(w, "heroCardData");
    store.writeHeroCards(w, playerId);
    Json::key(w, "devilCardData");
    store.writeOwnedCards(w, playerId);
    Json::intMember(w, "secretCode", p.secretCode);
    Json::intMember(w, "newItemUid", p.nextItemUid);
    Json::intMember(w, "curGold", p.gold);
    Json::intMember(w, "curGem", p.gem);
    Json::intMember(w, "curBackpackSlotRowCnt", p.backpackRows);
    Json::intMember(w, "curFriendPoint", p.friendPoint);
    Json::intMember(w, "friendPointBuffA", p.fpBuffA);
    Json::intMember(w, "friendPointBuffB", p.fpBuffB);
    Json::intMember(w, "curLoginRow", p.loginRow);
    Json::intMember(w, "totalLoginDays", p.totalLoginDays);
    Json::key(w, "unlockedItem");
    store.writeUnlockedItems(w, playerId);
    w.EndObject();
    return Json::finish(buffer);
}

// An account without a player is a normal answer: isPlayerFound is false and no secret is issued.
// The verification is recorded before the lookup, so it is kept in that case too.
ActionOutcome SocialNetworkActions::start(Database& db, const GameRequest& request, int64_t now,
                                          const SocialNetworkAnswer& network) const {
    if (network.refusal) return *network.refusal;
    // The peer may now register with this account (registrationNetworkId).
    SocialStore(db).recordVerification(request.peer(), network.networkId, now);
    auto player = SocialStore(db).playerOfNetworkId(network.networkId);
    if (!player) return ActionOutcome::answer(request.actionKey(), "{\"isPlayerFound\":false}");
    const std::string body = playerBody(db, *player);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::boolMember(w, "isPlayerFound", true);
    Json::key(w, "playerBody");
    // The body is already JSON, and a text member would quote and escape it. RawValue does not
    // check what it is given, so this must be one complete object.
    w.RawValue(body.c_str(), body.size(), rapidjson::kObjectType);
    Json::key(w, "devilCardData");
    // The card list goes out a second time here, beside the body that already holds it.
    PlayerStore(db).writeOwnedCards(w, *player);
    w.EndObject();
    // The network vouched for the account: this device gets a secret of its own.
    ActionOutcome outcome = ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
    outcome.issuedSecret = PlayerSecrets(db).issue(*player, now);
    outcome.secretPlayer = *player;
    return outcome;
}

// Links the account unless another player holds it, and isPlayerFound reports exactly that. If
// player 7 owns the account and player 9 binds it, nothing is linked and the answer is true; if
// nobody or player 9 owns it, the id is stored and the answer is false.
ActionOutcome SocialNetworkActions::bind(Database& db, const GameRequest& request, int64_t now,
                                         const SocialNetworkAnswer& network) const {
    if (network.refusal) return *network.refusal;
    // The peer may now register with this account (registrationNetworkId).
    SocialStore(db).recordVerification(request.peer(), network.networkId, now);
    const int32_t me = request.playerId();
    SocialStore social(db);
    auto owner = social.playerOfNetworkId(network.networkId);
    const bool taken = owner && *owner != me;
    if (!taken) social.setNetworkId(me, network.networkId);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::boolMember(w, "isPlayerFound", taken);
    Json::textMember(w, "playerFbid", network.networkId);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

// Befriends the players whose accounts are in both the client's list and the network's. The whole
// list is checked before the first write, so a malformed entry refuses the import with no
// friendship made.
ActionOutcome SocialNetworkActions::importFriends(Database& db, const GameRequest& request, int64_t now,
                                                  const SocialNetworkAnswer& network) const {
    const rapidjson::Value* ids = Json::member(request.body(), "fbfdsIdAry");
    if (!ids || !ids->IsArray() || ids->Size() > kMaxFriendIds)
        return ActionOutcome::refuse("UnExpectedError", "fbfdsIdAry is not a list of at most 5000 ids");
    for (const auto& id : ids->GetArray())
        if (!isIdText(id)) return ActionOutcome::refuse("UnExpectedError", "a friend id is not an id text");
    const int32_t me = request.playerId();
    SocialStore social(db);
    const std::string myNetworkId = social.networkIdOf(me);
    // For "0" the network's answer holds neither a refusal nor friends, so this case needs a
    // refusal of its own.
    if (myNetworkId == "0") return ActionOutcome::refuse("UnExpectedError", "the player has no social-network account");
    if (network.refusal) return *network.refusal;
    // The network was asked about the account read before the transaction.
    if (myNetworkId != network.networkId)
        return ActionOutcome::refuse("UnExpectedError", "the player's account changed while the network was asked");
    // Only the network's own friend list counts; the client's list can only narrow it.
    const std::set<std::string> networkFriends(network.friends.begin(), network.friends.end());
    PlayerStore store(db);
    for (const auto& id : ids->GetArray()) {
        if (!networkFriends.count(id.GetString())) continue;
        auto player = social.playerOfNetworkId(id.GetString());
        // Existing friends are passed over before the limits are looked at. This also catches an
        // id listed twice, since its first pass made the friendship.
        if (!player || *player == me || store.isFriend(me, *player)) continue;
        // A full list of the player's own ends the import, while a full list on the other side
        // only skips that candidate. The counts are read anew each round because befriend raises
        // them: with a limit of 50 and 49 friends, one is added and the next candidate ends the
        // loop.
        if (social.friendCount(me) >= _settings.social.maxFriends) break;
        if (social.friendCount(*player) >= _settings.social.maxFriends) continue;
        social.befriend(me, *player, now);
    }
    return ActionOutcome::answer(request.actionKey(), FriendActions::friendListAnswer(db, me));
}

// Pays once per progress value or per won battle. The first level share at progress 12 pays, a
// second one at 12 answers an empty rewardValue, and one at 13 pays again.
ActionOutcome SocialNetworkActions::share(Database& db, const GameRequest& request) const {
    const int32_t me = request.playerId();
    PlayerStore store(db);
    PlayerRow player = *store.find(me);
    // The game shares only for a player linked to the social network.
    if (player.facebookId == "0")
        return ActionOutcome::refuse("UnExpectedError", "the player has no social-network account");
    std::string kind;
    int64_t ref = 0;
    int32_t gold = 0;
    if (request.actionKey() == "facebook_fbShare") {
        auto post = Json::text(request.body(), "post_id");
        if (!post || post->empty() || post->size() > kMaxIdLength)
            return ActionOutcome::refuse("UnExpectedError", "post_id is missing, empty or too long");
        kind = "level";
        ref = player.progress;
        gold = _settings.fbShareProgressReward;
    } else {
        auto battle = Json::int32(request.body(), "battleId");
        if (!battle) return ActionOutcome::refuse("UnExpectedError", "battleId is missing or not an int");
        // Only a won battle has a result screen to share from.
        auto shared = BattleStore(db).find(me, *battle);
        if (!shared || !shared->won()) return ActionOutcome::refuse("UnExpectedError", "not a battle the player won");
        kind = "battle";
        ref = *battle;
        gold = _settings.social.battleShareGold;
    }
    // The mark is set before the gold is added, and its result alone decides the payment, so a
    // repeated request finds the mark and pays nothing.
    const bool paid = SocialStore(db).markShared(me, kind, ref);
    if (paid) {
        // Added in 64 bits and capped, because the sum can pass the int32 range: 2147483600 gold
        // plus 100 is stored as 2147483647.
        player.gold = static_cast<int32_t>(std::min<int64_t>(int64_t{player.gold} + gold, INT32_MAX));
        store.saveGameplay(player);
    }
    // The flag is set for a repeated share as well, whether or not gold was paid.
    db.prepare("UPDATE players SET is_fb_shared = 1 WHERE player_id = ?").bindAll(me).run();
    return ActionOutcome::answer(request.actionKey(), paid ? "{\"rewardValue\":{\"goldReward\":" +
                                                                 std::to_string(gold) + "}}"
                                                           : "{\"rewardValue\":{}}");
}

}  // namespace gildmarch::server
