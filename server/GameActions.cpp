/*
 * Sorts game requests by action key and answers the basic ones itself: update check, registration,
 * login, tutorial state, push token and patches. The other keys go from run to the handler that
 * claims them. Static questions about a key, such as isKnown or isReplayable, let a caller decide
 * how to treat a request before run sees it. Handlers check the body first, then change the store,
 * then build the answer from what is stored, so the order of these steps matters. A new secret
 * travels in the outcome beside the answer, not in its JSON.
 */
#include "GameActions.h"

#include "EventCalendar.h"
#include "PlayerSecrets.h"
#include "Json.h"
#include "SocialStore.h"
#include "Stamina.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <limits>

namespace gildmarch::server {

namespace {

// How many players each login offers in randomPlayerArray.
constexpr int kRandomPlayerCount = 5;
constexpr int64_t kSecondsPerDay = 86400;
// Counted in bytes: a push token of 4096 is accepted and one of 4097 refused.
constexpr size_t kMaxTokenLength = 4096;

std::string finish(rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Adds in 64 bits and clamps to 0 up to the largest int32, so a counter stops at its end and does
// not wrap. For example 2147483647 plus 1 stays 2147483647, and 5 plus -9 gives 0.
int32_t clampAdd(int32_t a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// Decodes one UTF-8 code point; false for malformed or overlong forms.
bool nextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The high bits of the first byte tell how many bytes follow: 0xE4 shifted right by 4 is 14,
    // so two more. A byte that cannot start a character, such as 0x80 or 0xFF, gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Refuses a character cut off by the end of the string before its missing bytes are read. With
    // size 2, i 0 and two bytes to follow, 0 + 2 >= 2 fails it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // Each following byte must start with the bits 10 and adds its low six bits. The bytes E4 BD
    // A0 give 0x4, then 0x13D, then 0x4F60.
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point that needs one, two, three or four bytes, indexed by the number of
    // following bytes. C0 AF decodes to 0x2F, which is below 0x80 and so refused; surrogates and
    // values above 0x10FFFF are refused as well.
    static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // The index moves past the character on success alone; after a failure it still points at the
    // first byte.
    i += static_cast<size_t>(extra) + 1;
    return true;
}

}  // namespace

// The array holds the keys that run answers in this class, and the handlers are asked for their
// own. A new basic key needs an entry here and a branch in run. The comparison is by text, since
// std::string is compared with a C string.
bool GameActions::isKnown(const std::string& key) {
    static const std::array<const char*, 9> keys = {"system_checkUpdate",
                                                    "registration_register",
                                                    "gameLogin_login",
                                                    "tutorial_updateTutorialStartState",
                                                    "downloadPatch",
                                                    "reDownloadPatch",
                                                    "pushNotification_UpdateToken",
                                                    "handshake",
                                                    "testKey"};
    return std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) != keys.end() ||
           BattleActions::handles(key) || CardRoomActions::handles(key) || DrawActions::handles(key) ||
           ShopActions::handles(key) || isSocial(key);
}

// The five handlers here are also branches of run, so a further social handler has to be added in
// both.
bool GameActions::isSocial(const std::string& key) {
    return FriendActions::handles(key) || MailActions::handles(key) || InvitationActions::handles(key) ||
           SocialNetworkActions::handles(key) || CommunityActions::handles(key);
}

// These keys can arrive before the player has an id, so their handlers must not count on a stored
// player row.
bool GameActions::allowsUnregistered(const std::string& key) {
    // Starting with the social network finds the player of an account before it is known here.
    return key == "system_checkUpdate" || key == "facebook_startWithFb" || key == "registration_register" || key == "pushNotification_UpdateToken" ||
           key == "handshake" || key == "testKey" || key == "downloadPatch" || key == "reDownloadPatch";
}

bool GameActions::isBackground(const std::string& key) {
    return key == "tutorial_updateTutorialStartState" || key == "pushNotification_UpdateToken" || key == "ktp_submit";
}

namespace {
// The order of the array is the order of progress, not that of the numbers: -1 stands last and so
// ranks above 101.
constexpr std::array<int32_t, 11> kCheckpoints = {1, 3, 14, 20, 33, 52, 63, 79, 94, 101, -1};
}  // namespace

bool GameActions::isCheckpoint(int32_t state) { return checkpointRank(state) >= 0; }

// Returns the position in kCheckpoints, so 1 gives 0, 33 gives 4 and the state -1 gives 10. A
// result of -1 means that the state is no checkpoint; it must not be confused with the state -1.
int GameActions::checkpointRank(int32_t state) {
    for (size_t i = 0; i < kCheckpoints.size(); ++i)
        if (kCheckpoints[i] == state) return static_cast<int>(i);
    return -1;
}

// Reads (login) and settings that only overwrite (checkpoint, token, team)
// are answered afresh: repeating them is the same as doing them once, and a
// stored answer would hide changes made since. A draw start answers an open
// draw again for free, so it repeats safely by itself. Hero level-ups, backpack rows, stamina
// refills, exchanges, draw picks and re-rolls send the same body for every
// step a player takes in a row, so a stored answer would swallow real steps:
// they are not in the list.
bool GameActions::isReplayable(const std::string& key) {
    return key == "registration_register" || key == "inGame_startSinglePlayBattle" || key == "inGame_revive" ||
           key == "inGame_submitBattleResult" ||
           key == "playerSetting_upgradeDevilCard" || key == "playerSetting_devilEvolution" ||
           key == "playerSetting_sellItem" || key == "playerSetting_unlockHero" || key == "luckyDraw_finishLuckyDraw";
}

// Counts code points and not bytes, so 15 characters of three bytes each, 45 bytes in all, are
// still a valid name. Since nextCodePoint moves i, the loop header advances the count alone.
bool GameActions::isValidPlayerName(const std::string& name) {
    size_t count = 0;
    for (size_t i = 0; i < name.size(); ++count) {
        uint32_t cp = 0;
        if (!nextCodePoint(name, i, cp)) return false;
        // Refuses the control ranges 0x00 to 0x1F and 0x7F to 0x9F, and the Unicode line and
        // paragraph separators, which could break a name over two lines.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return false;
    }
    return count >= 1 && count <= 15;
}

// Gives an empty answer for a key that needs no network. The result has the type that run takes as
// `network`, which run hands on to the social network handler and to no other.
SocialNetworkAnswer GameActions::askOutside(Database& db, const GameRequest& request) const {
    if (!SocialNetworkActions::asksNetwork(request.actionKey())) return {};
    return _socialNetwork.askNetwork(db, request);
}

ActionOutcome GameActions::run(Database& db, const GameRequest& request, int64_t now,
                               const SocialNetworkAnswer& network) const {
    // The first match wins, so a key listed by two handlers would go to the one tested earlier.
    // The refusal at the end is for keys that nobody claims.
    const std::string& key = request.actionKey();
    if (key == "system_checkUpdate") return checkUpdate(request);
    if (key == "registration_register") return registerPlayer(db, request, now);
    if (key == "gameLogin_login") return login(db, request, now);
    if (key == "tutorial_updateTutorialStartState") return updateTutorialState(db, request);
    if (key == "pushNotification_UpdateToken") return updatePushToken(db, request, now);
    if (key == "downloadPatch" || key == "reDownloadPatch") return patchRequest(db, request);
    if (key == "handshake" || key == "testKey") return ActionOutcome::answer(key, "{}");
    if (BattleActions::handles(key)) return _battles.run(db, request, now);
    if (CardRoomActions::handles(key)) return _cardRoom.run(db, request);
    if (DrawActions::handles(key)) return _draws.run(db, request);
    if (ShopActions::handles(key)) return _shop.run(db, request, now);
    if (FriendActions::handles(key)) return _friends.run(db, request, now);
    if (MailActions::handles(key)) return _mail.run(db, request);
    if (InvitationActions::handles(key)) return _invitations.run(db, request, now);
    if (SocialNetworkActions::handles(key)) return _socialNetwork.run(db, request, now, network);
    if (CommunityActions::handles(key)) return _community.run(db, request, now);
    return ActionOutcome::refuse("ApiNotReady", "unknown action key");
}

ActionOutcome GameActions::checkUpdate(const GameRequest& request) const {
    // The scene has to be a string because the answer sends it back unchanged.
    auto scene = Json::text(request.body(), "gameScene");
    if (!scene) return ActionOutcome::refuse("UnExpectedError", "gameScene is missing or not a string");
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::textMember(w, "gameScene", *scene);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), finish(buffer));
}

int32_t GameActions::newSecretCode() {
    uint32_t value = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
    // The remainder is at most 899999999, so the code lies between 100000 and 900099999 and fits
    // an int32. A value of 4294967295 leaves 694967295 and gives 695067295.
    return static_cast<int32_t>(100000 + value % 900000000u);  // six to nine digits
}

int32_t GameActions::ensureCompanion(PlayerStore& store, int64_t now) const {
    // A companion already stored is used again, so new players share one and the code below runs
    // when there is none yet.
    if (auto id = store.companionId()) return *id;
    // The tutorial needs one partner in every new player's friend list.
    PlayerRow companion;
    companion.facebookId = "0";
    companion.name = _settings.starter.companionName;
    companion.level = 10;
    companion.sta = companion.maxSta = _data.startStamina();
    companion.staRegenStart = now;
    companion.maxCost = _data.startCost();
    companion.progress = 10;
    companion.tutorialState = -1;
    companion.secretCode = newSecretCode();
    std::vector<OwnedCard> leader;
    // Calling front on an empty list is undefined, so with no starter cards set the companion is
    // created without a leader.
    if (!_settings.starter.devilIds.empty()) leader.push_back({_settings.starter.devilIds.front(), 1, 5, 0});
    return store.create(companion, leader, now, true);
}

ActionOutcome GameActions::registerPlayer(Database& db, const GameRequest& request, int64_t now) const {
    const rapidjson::Value& body = request.body();
    auto udid = Json::text(body, "udid");
    auto fbid = Json::text(body, "fbid");
    auto name = Json::text(body, "playerName");
    auto hero = Json::int32(body, "selectedHero");
    // All the checks on the body come before the first write, so a refused registration leaves
    // neither a player nor a companion behind.
    if (!udid || !fbid || !name || !hero)
        return ActionOutcome::refuse("UnExpectedError", "udid, fbid, playerName or selectedHero missing or mistyped");
    if (!isValidPlayerName(*name))
        return ActionOutcome::refuse("UnExpectedError",
                                     "playerName is empty, longer than 15 characters or has control characters");
    if (*hero < 1 || *hero > 4) return ActionOutcome::refuse("UnExpectedError", "selectedHero is not 1 to 4");
    // The length is in bytes. The id need not end up in the row: registrationNetworkId decides
    // what is stored as facebookId.
    if (fbid->empty() || fbid->size() > 64)
        return ActionOutcome::refuse("UnExpectedError", "fbid is empty or too long");

    // The network id counts only when the social network named it to this peer.
    PlayerRow p = starterPlayer(_socialNetwork.registrationNetworkId(db, *fbid, request.peer(), now), *name, *hero, now);
    // A new player gets one card for every id in the starter settings; an empty list gives none.
    std::vector<OwnedCard> cards;
    for (int32_t id : _settings.starter.devilIds) cards.push_back({id, 1, 1, -1});

    PlayerStore store(db);
    // The companion needs its id before addFriend can link the two, and the player gets an id from
    // create, so the friendship comes last.
    int32_t companion = ensureCompanion(store, now);
    int32_t playerId = store.create(p, cards, now, false);
    store.addFriend(playerId, companion, now);
    // registrationAnswer reads the new player back from the store, so it has to follow create.
    ActionOutcome outcome = ActionOutcome::answer(request.actionKey(), registrationAnswer(store, playerId));
    // The secret is issued for the id that create returned, and secretPlayer names its owner for
    // whoever sends the outcome.
    outcome.issuedSecret = PlayerSecrets(db).issue(playerId, now);
    outcome.secretPlayer = playerId;
    return outcome;
}

PlayerRow GameActions::starterPlayer(const std::string& fbid, const std::string& name, int32_t hero,
                                     int64_t now) const {
    // Fills the row without storing it; registerPlayer passes it to create. Members not set here
    // keep the defaults of PlayerRow.
    const StarterKit& kit = _settings.starter;
    PlayerRow p;
    p.facebookId = fbid;
    p.name = name;
    // Stamina starts full, with the maximum set from the same value, and regeneration counts from
    // the moment of registration.
    p.sta = p.maxSta = _data.startStamina();
    p.staRegenStart = now;
    p.maxCost = _data.startCost();
    p.selectedHero = hero;
    p.secretCode = newSecretCode();
    p.gold = kit.gold;
    p.gem = kit.gems;
    p.friendPoint = kit.friendPoints;
    p.backpackRows = kit.backpackRows;
    p.tutorialState = 1;  // the tutorial starts with the story
    p.hasInitGemGiveAway = true;
    return p;
}

std::string GameActions::registrationAnswer(PlayerStore& store, int32_t playerId) const {
    // The player must already be stored, as the result of find is used without a test. Reading the
    // row back also picks up values that starterPlayer never set, such as nextItemUid.
    PlayerRow row = *store.find(playerId);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "newPlayerId", playerId);
    Json::key(w, "newPlayerBody");
    w.StartObject();
    Json::textMember(w, "facebookId", row.facebookId);
    Json::textMember(w, "playerName", row.name);
    Json::textMember(w, "playerTitle", row.title);
    Json::textMember(w, "playerQuote", row.quote);
    Json::intMember(w, "playerLevel", row.level);
    Json::intMember(w, "playerExp", row.exp);
    Json::intMember(w, "playerSta", row.sta);
    Json::intMember(w, "playerCurMaxSta", row.maxSta);
    Json::intMember(w, "playerCurMaxCost", row.maxCost);
    Json::intMember(w, "selectedHero", row.selectedHero);
    Json::key(w, "heroCardData");
    store.writeHeroCards(w, playerId);
    Json::intMember(w, "secretCode", row.secretCode);
    Json::intMember(w, "newItemUid", row.nextItemUid);
    Json::intMember(w, "curGold", row.gold);
    Json::intMember(w, "curGem", row.gem);
    Json::intMember(w, "curBackpackSlotRowCnt", row.backpackRows);
    Json::intMember(w, "playerProgress", row.progress);
    Json::intMember(w, "tutorialStartState", row.tutorialState);
    Json::intMember(w, "curFriendPoint", row.friendPoint);
    Json::intMember(w, "friendPointBuffA", row.fpBuffA);
    Json::intMember(w, "friendPointBuffB", row.fpBuffB);
    Json::intMember(w, "friendPointBuffC", row.fpBuffC);
    Json::intMember(w, "curLoginRow", row.loginRow);
    Json::intMember(w, "totalLoginDays", row.totalLoginDays);
    Json::key(w, "unlockedItem");
    store.writeUnlockedItems(w, playerId);
    w.EndObject();
    // The client rebuilds its owned cards from this list below resBody.
    Json::key(w, "devilCardData");
    // Written after the inner object is closed, so the list sits beside newPlayerBody and not
    // inside it.
    store.writeOwnedCards(w, playerId);
    w.EndObject();
    return finish(buffer);
}

ActionOutcome GameActions::login(Database& db, const GameRequest& request, int64_t now) const {
    PlayerStore store(db);
    // Needs a stored player; gameLogin_login is not among the keys that allowsUnregistered lets
    // through.
    PlayerRow p = *store.find(request.playerId());

    // Brings stamina up to `now` before the row is saved, so the stored value and its start time
    // belong together and the answer shows the current amount.
    Stamina::State sta = Stamina::regenerate({p.sta, p.staRegenStart}, p.maxSta, now);
    p.sta = sta.sta;
    p.staRegenStart = sta.regenStart;

    // The first login of a calendar day (UTC) counts a login day and pays the reward.
    int64_t today = now / kSecondsPerDay;
    // Stays 0 on later logins of the same day, and the answer then reports no reward.
    int32_t goldReward = 0;
    const bool firstLoginToday = today != p.lastLoginDay;
    if (firstLoginToday) {
        // The row goes on when the last login was the day before and otherwise starts again at 1.
        // With lastLoginDay 100, a login on day 101 adds one, while one on day 103 sets it to 1.
        p.loginRow = today == p.lastLoginDay + 1 ? clampAdd(p.loginRow, 1) : 1;
        p.totalLoginDays = clampAdd(p.totalLoginDays, 1);
        // Set after the row was worked out from the old value. Once saved, it keeps a second login
        // of the day from being paid again.
        p.lastLoginDay = today;
        goldReward = _settings.loginRewardGold;
        p.gold = clampAdd(p.gold, goldReward);
    }
    // Has to come before loginAnswer, which loads the player again and would otherwise show the
    // old gold and stamina.
    store.saveLogin(p, request.patchCnt(), now);
    // Gifts and friend requests wait until claimed or answered; text mails
    // come with one login answer.
    SocialStore(db).rollTextMails(p.playerId);
    // Chosen before the answer is built, because writeLoginLists reads the offered players from
    // the store.
    store.offerRandomPlayers(p.playerId, kRandomPlayerCount);

    // The answer is read in the same transaction: the day's gold is paid
    // exactly when the player is told of it.
    EventCalendar(_settings).schedule(db, now);
    // Events that opened since the last login were scheduled just before, so the lists in this
    // answer can already show them.
    ActionOutcome outcome =
        ActionOutcome::answer(request.actionKey(), loginAnswer(db, p.playerId, goldReward, firstLoginToday, now));
    // A player stored before secrets existed gets its secret now.
    PlayerSecrets secrets(db);
    // A player who has a secret gets no new one here, and the outcome then leaves without one.
    if (!secrets.hasAny(p.playerId)) {
        outcome.issuedSecret = secrets.issue(p.playerId, now);
        outcome.secretPlayer = p.playerId;
    }
    return outcome;
}

std::string GameActions::loginAnswer(Database& db, int32_t playerId, int32_t goldReward, bool firstLoginToday,
                                     int64_t now) const {
    // Reads the stored row and not the copy that login changed, so the client is told what was
    // really saved. The reward and the first-login flag are not in the row and come in as
    // arguments.
    PlayerStore store(db);
    PlayerRow p = *store.find(playerId);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "playerLevel", p.level);
    Json::intMember(w, "playerExp", p.exp);
    Json::textMember(w, "facebookId", p.facebookId);
    Json::textMember(w, "playerName", p.name);
    Json::intMember(w, "playerSta", p.sta);
    Json::intMember(w, "playerCurMaxSta", p.maxSta);
    Json::intMember(w, "playerCurMaxCost", p.maxCost);
    Json::boolMember(w, "hasInitGemGiveAway", p.hasInitGemGiveAway);
    Json::intMember(w, "playerStartStaRegenTime", p.staRegenStart);
    Json::key(w, "heroCardData");
    store.writeHeroCards(w, p.playerId);
    Json::key(w, "devilCardData");
    store.writeOwnedCards(w, p.playerId);
    Json::intMember(w, "selectedHero", p.selectedHero);
    Json::intMember(w, "curGold", p.gold);
    Json::intMember(w, "curGem", p.gem);
    Json::intMember(w, "curBackpackSlotRowCnt", p.backpackRows);
    Json::intMember(w, "playerProgress", p.progress);
    Json::intMember(w, "tutorialStartState", p.tutorialState);
    Json::intMember(w, "curFriendPoint", p.friendPoint);
    Json::intMember(w, "friendPointBuffA", p.fpBuffA);
    Json::intMember(w, "friendPointBuffB", p.fpBuffB);
    Json::key(w, "loginRowRewards");
    w.StartObject();
    // The gold already counted in curGold below the card lists; this member tells how much of it
    // is today's reward. Friend points and gems are fixed at 0.
    Json::intMember(w, "goldReward", goldReward);
    Json::intMember(w, "friendPointReward", 0);
    Json::intMember(w, "gemReward", 0);
    w.EndObject();
    Json::intMember(w, "curLoginRow", p.loginRow);
    Json::intMember(w, "totalLoginDays", p.totalLoginDays);
    // Adds its lists as members of the object opened above, so it must be called while that object
    // is still open.
    writeLoginLists(w, store, p.playerId, now);
    Json::boolMember(w, "isFBShared", p.isFbShared);
    Json::intMember(w, "maxProgress", _settings.maxProgress);
    // The day's first login shows the whole greeting (news page, then the day's reward).
    const char* loginType = firstLoginToday ? "fullLogin" : p.facebookId == "0" ? "guest" : "facebook";
    // The first login of the day goes before the account kind, so a guest gets "fullLogin" then
    // and "guest" on later logins that day. A facebookId of "0" marks the guest.
    Json::textMember(w, "loginType", loginType);
    Json::intMember(w, "secretCode", p.secretCode);
    Json::intMember(w, "fbShareProgressReward", _settings.fbShareProgressReward);
    Json::key(w, "news");
    w.StartArray();
    for (const NewsItem& item : _settings.news) {
        w.StartObject();
        Json::textMember(w, "nTitle", item.title);
        Json::textMember(w, "nContent", item.content);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return finish(buffer);
}

// Writes keys and values without an object around them; the caller opens and closes it. `now`
// decides which events and boosters are running.
void GameActions::writeLoginLists(JsonWriter& w, PlayerStore& store, int32_t playerId, int64_t now) {
    Json::key(w, "unreadMsgs");
    store.writeUnreadMail(w, playerId);
    Json::key(w, "friendInfo");
    store.writeFriends(w, playerId);
    Json::key(w, "randomPlayerArray");
    store.writeOfferedPlayers(w, playerId);
    // Events and boosters are listed while they run.
    Json::key(w, "activeDungeons");
    store.writeDungeonEvents(w, now);
    Json::key(w, "activeBattleBoosters");
    // The three booster lists differ in the kind asked for. These words have to match the kind
    // that EventCalendar copies from the settings into the boosters table.
    store.writeBoosters(w, "battle", now);
    Json::key(w, "activeLuckyDrawBoosters");
    store.writeBoosters(w, "luckyDraw", now);
    Json::key(w, "activeUpgradeBoosters");
    store.writeBoosters(w, "upgrade", now);
}

ActionOutcome GameActions::updateTutorialState(Database& db, const GameRequest& request) const {
    auto state = Json::int32(request.body(), "newTutorialState");
    if (!state) return ActionOutcome::refuse("UnExpectedError", "newTutorialState is missing or not an int");
    // Checked before the ranks are compared, so the new state always has a rank of 0 or more
    // below.
    if (!isCheckpoint(*state)) return ActionOutcome::refuse("UnExpectedError", "newTutorialState is no checkpoint");
    PlayerStore store(db);
    // The tutorial only moves forward: an older checkpoint (a late or repeated
    // request) is answered with the one stored.
    int32_t stored = store.find(request.playerId())->tutorialState;
    // Ranks are compared, not numbers, since -1 would otherwise lose to every other state. With 33
    // stored (rank 4), a late 14 (rank 2) keeps 33, while -1 (rank 10) replaces even 101 (rank 9).
    // A stored state that is no checkpoint ranks -1 and gives way to any checkpoint.
    int32_t kept = checkpointRank(*state) >= checkpointRank(stored) ? *state : stored;
    // Nothing is written when the state stays the same, as with a repeated request.
    if (kept != stored) store.setTutorialState(request.playerId(), kept);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "tutorialStartState", kept);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), finish(buffer));
}

ActionOutcome GameActions::updatePushToken(Database& db, const GameRequest& request, int64_t now) const {
    auto token = Json::text(request.body(), "token");
    if (!token) return ActionOutcome::refuse("UnExpectedError", "token is missing or not a string");
    if (token->empty() || token->size() > kMaxTokenLength)
        return ActionOutcome::refuse("UnExpectedError", "token is empty or too long");
    // This key is allowed before registration, so the token may come from a client that has no
    // player yet.
    PlayerStore(db).storePushToken(*token, request.playerId(), now);
    return ActionOutcome::answer(request.actionKey(), "{}");
}

// Serves both patch keys. They are allowed before registration too, so the patch count is stored
// for a player id above 0 and the answer is the same either way.
ActionOutcome GameActions::patchRequest(Database& db, const GameRequest& request) const {
    // Reached only when the client already has every patch; the patch gate
    // answers "patchUpdate" otherwise.
    if (request.playerId() > 0) PlayerStore(db).setPatchCnt(request.playerId(), request.patchCnt());
    return ActionOutcome::answer(request.actionKey(), "{}");
}

}  // namespace gildmarch::server
