/*
 * Keeps players and what belongs to them in the database, and writes lists into JSON directly as
 * the rows are stepped. Columns are read by position, so each SELECT list and the code that reads
 * it must change together; kFriendColumns is shared by three queries for that reason. The public
 * write methods emit a bare array or object, so the caller writes the key in front and whatever
 * surrounds it.
 */
#include "PlayerStore.h"

#include <rapidjson/document.h>

namespace gildmarch::server {

namespace {

// readPlayer() takes these 28 columns by position. A new column needs its read at the same place
// there.
const char* kPlayerColumns =
    "player_id, facebook_id, name, title, quote, level, exp, sta, max_sta, sta_regen_start, max_cost, "
    "selected_hero, secret_code, next_item_uid, gold, gem, friend_point, fp_buff_a, fp_buff_b, fp_buff_c, "
    "backpack_rows, progress, tutorial_state, login_row, total_login_days, last_login_day, "
    "has_init_gem_give_away, is_fb_shared";

// The statement must already stand on a row selected with kPlayerColumns. The running index ties
// each line to its column, so leaving one out or swapping two shifts values into the wrong fields:
// next_item_uid, for example, is index 13 and must stay the fourteenth read.
PlayerRow readPlayer(Statement& s) {
    PlayerRow p;
    int c = 0;
    p.playerId = s.int32(c++);
    p.facebookId = s.text(c++);
    p.name = s.text(c++);
    p.title = s.text(c++);
    p.quote = s.text(c++);
    p.level = s.int32(c++);
    p.exp = s.int32(c++);
    p.sta = s.int32(c++);
    p.maxSta = s.int32(c++);
    // This and lastLoginDay are 64-bit fields and are read as such; the 32-bit read used for their
    // neighbours would not hold their full range.
    p.staRegenStart = s.int64(c++);
    p.maxCost = s.int32(c++);
    p.selectedHero = s.int32(c++);
    p.secretCode = s.int32(c++);
    p.nextItemUid = s.int32(c++);
    p.gold = s.int32(c++);
    p.gem = s.int32(c++);
    p.friendPoint = s.int32(c++);
    p.fpBuffA = s.int32(c++);
    p.fpBuffB = s.int32(c++);
    p.fpBuffC = s.int32(c++);
    p.backpackRows = s.int32(c++);
    p.progress = s.int32(c++);
    p.tutorialState = s.int32(c++);
    p.loginRow = s.int32(c++);
    p.totalLoginDays = s.int32(c++);
    p.lastLoginDay = s.int64(c++);
    p.hasInitGemGiveAway = s.int64(c++) != 0;
    p.isFbShared = s.int64(c++) != 0;
    return p;
}


}  // namespace

// Companions are filtered out, so a companion's id reads as no player here, although
// writePlayerRecord() does find it.
std::optional<PlayerRow> PlayerStore::find(int32_t playerId) {
    Statement s =
        _db.prepare(std::string("SELECT ") + kPlayerColumns + " FROM players WHERE player_id = ? AND is_companion = 0");
    s.bindAll(playerId);
    if (!s.step()) return std::nullopt;
    return readPlayer(s);
}

// The player row goes in first because the hero, card and unlocked rows need the id it generates.
// The playerId held by the given row is not used.
int32_t PlayerStore::create(PlayerRow p, const std::vector<OwnedCard>& cards, int64_t now, bool companion) {
    // The udid is fixed in the statement, so the bound values begin with facebook_id. The time is
    // bound twice at the end, for created_at and last_seen.
    Statement s = _db.prepare(
        "INSERT INTO players (udid, facebook_id, name, title, quote, level, exp, sta, max_sta, sta_regen_start, "
        "max_cost, selected_hero, secret_code, next_item_uid, gold, gem, friend_point, fp_buff_a, fp_buff_b, "
        "fp_buff_c, backpack_rows, progress, tutorial_state, login_row, total_login_days, last_login_day, "
        "has_init_gem_give_away, is_fb_shared, is_companion, created_at, last_seen) "
        "VALUES ('0000', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The stored counter is already past the cards added below: starting at 1 with three cards,
    // they get 1, 2 and 3 and the row keeps 4.
    int32_t nextUid = p.nextItemUid + static_cast<int32_t>(cards.size());
    s.bindAll(p.facebookId, p.name, p.title, p.quote, p.level, p.exp, p.sta, p.maxSta, p.staRegenStart, p.maxCost,
              p.selectedHero, p.secretCode, nextUid, p.gold, p.gem, p.friendPoint, p.fpBuffA, p.fpBuffB, p.fpBuffC,
              p.backpackRows, p.progress, p.tutorialState, p.loginRow, p.totalLoginDays, p.lastLoginDay,
              p.hasInitGemGiveAway ? 1 : 0, p.isFbShared ? 1 : 0, companion ? 1 : 0, now, now);
    s.run();
    // Must be read before the next insert, which would replace the last row id with its own.
    auto playerId = static_cast<int32_t>(_db.lastInsertId());

    Statement hero = _db.prepare("INSERT INTO hero_cards (player_id, hero_type, level, unlocked) VALUES (?, ?, ?, ?)");
    for (int type = 1; type <= 4; ++type) {
        // Every hero starts at level 1, except that a companion's selected hero starts at 5. Only
        // the selected hero is unlocked.
        hero.bindAll(playerId, type, companion && type == p.selectedHero ? 5 : 1, type == p.selectedHero ? 1 : 0);
        hero.run();
    }
    Statement card = _db.prepare(
        "INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) "
        "VALUES (?, ?, ?, ?, ?, 0, ?)");
    Statement unlocked = _db.prepare("INSERT OR IGNORE INTO unlocked_items (player_id, item_id) VALUES (?, ?)");
    int32_t uid = p.nextItemUid;
    for (const OwnedCard& c : cards) {
        card.bindAll(playerId, uid++, c.itemId, c.itemType, c.level, c.selectedPos);
        card.run();
        // Element cards are filed under the negated id, so devil card 7 and element card 7 stay
        // apart as 7 and -7.
        unlocked.bindAll(playerId, c.itemType == 2 ? -c.itemId : c.itemId);
        unlocked.run();
    }
    return playerId;
}

// Stores only what a login changes. Other fields altered in the row, such as gem, are not saved by
// this call. The last_seen it sets also decides who offerRandomPlayers() picks.
void PlayerStore::saveLogin(const PlayerRow& p, int32_t patchCnt, int64_t now) {
    Statement s = _db.prepare(
        "UPDATE players SET sta = ?, sta_regen_start = ?, gold = ?, login_row = ?, total_login_days = ?, "
        "last_login_day = ?, patch_cnt = ?, last_seen = ? WHERE player_id = ?");
    s.bindAll(p.sta, p.staRegenStart, p.gold, p.loginRow, p.totalLoginDays, p.lastLoginDay, patchCnt, now, p.playerId);
    s.run();
}

void PlayerStore::setTutorialState(int32_t playerId, int32_t state) {
    _db.prepare("UPDATE players SET tutorial_state = ? WHERE player_id = ?").bindAll(state, playerId).run();
}

void PlayerStore::setPatchCnt(int32_t playerId, int32_t patchCnt) {
    _db.prepare("UPDATE players SET patch_cnt = ? WHERE player_id = ?").bindAll(patchCnt, playerId).run();
}

// Adds one direction only: the friend's own list is read from rows under the friend's id, so a
// mutual friendship takes two calls. A conflict with an existing row is ignored, and that row
// keeps its since.
void PlayerStore::addFriend(int32_t playerId, int32_t friendId, int64_t now) {
    _db.prepare("INSERT OR IGNORE INTO friends (player_id, friend_id, since) VALUES (?, ?, ?)")
        .bindAll(playerId, friendId, now)
        .run();
}

// With several companions the one with the lowest id is answered, so the choice stays the same
// from call to call.
std::optional<int32_t> PlayerStore::companionId() {
    Statement s = _db.prepare("SELECT player_id FROM players WHERE is_companion = 1 ORDER BY player_id LIMIT 1");
    if (!s.step()) return std::nullopt;
    return s.int32(0);
}

// A token belongs to one player at a time. When it is stored again, the existing row moves to the
// new player and time instead of a second row being added.
void PlayerStore::storePushToken(const std::string& token, int32_t playerId, int64_t now) {
    _db.prepare(
           "INSERT INTO push_tokens (token, player_id, updated_at) VALUES (?, ?, ?) "
           "ON CONFLICT(token) DO UPDATE SET player_id = excluded.player_id, updated_at = excluded.updated_at")
        .bindAll(token, playerId, now)
        .run();
}

void PlayerStore::writeHeroCards(JsonWriter& w, int32_t playerId) {
    Statement s =
        _db.prepare("SELECT hero_type, level, unlocked FROM hero_cards WHERE player_id = ? ORDER BY hero_type");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) {
        w.StartObject();
        Json::intMember(w, "heroCardType", s.int32(0));
        Json::intMember(w, "heroCardCurLevel", s.int32(1));
        Json::boolMember(w, "isHeroCardUnlocked", s.int64(2) != 0);
        w.EndObject();
    }
    w.EndArray();
}

// Ordered by unique id, so the list keeps the same order however the cards are changed or placed.
void PlayerStore::writeOwnedCards(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare(
        "SELECT item_id, item_uid, item_type, level, exp, selected_pos FROM owned_cards "
        "WHERE player_id = ? ORDER BY item_uid");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) {
        w.StartObject();
        Json::intMember(w, "itemId", s.int32(0));
        Json::intMember(w, "itemUniqueId", s.int32(1));
        Json::intMember(w, "itemType", s.int32(2));
        Json::intMember(w, "itemCurLevel", s.int32(3));
        Json::intMember(w, "itemCurExp", s.int32(4));
        Json::intMember(w, "itemSelectedPos", s.int32(5));
        w.EndObject();
    }
    w.EndArray();
}

// The keys go out as they are stored, so an element card filed by create() appears with its
// negative id.
void PlayerStore::writeUnlockedItems(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare("SELECT item_id FROM unlocked_items WHERE player_id = ? ORDER BY rowid");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) w.Int(s.int32(0));
    w.EndArray();
}

namespace {
// Positions 0 to 10 are read by writeProfileMembers() and position 11 by writeFriendEntry(). A
// query using this list must name the players table p. The card at selected_pos 0 supplies the
// master devil, and a player without one gets 0 for both its id and level.
const char* kFriendColumns =
    "p.player_id, p.facebook_id, p.name, p.level, p.progress, p.selected_hero, "
    "(SELECT level FROM hero_cards h WHERE h.player_id = p.player_id AND h.hero_type = p.selected_hero), "
    "COALESCE((SELECT item_id FROM owned_cards o WHERE o.player_id = p.player_id AND o.selected_pos = 0), 0), "
    "COALESCE((SELECT level FROM owned_cards o WHERE o.player_id = p.player_id AND o.selected_pos = 0), 0), "
    "p.title, p.quote, p.last_seen";
}  // namespace

// Companions are found here as well. When there is no such player nothing has been written, so a
// caller that already wrote a key still owes it a value.
bool PlayerStore::writePlayerRecord(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare(std::string("SELECT ") + kFriendColumns + " FROM players p WHERE p.player_id = ?");
    s.bindAll(playerId);
    if (!s.step()) return false;
    w.StartObject();
    writeProfileMembers(w, s);
    w.EndObject();
    return true;
}

// The statement must stand on a row selected with kFriendColumns. Friends carry their last-seen
// time, while offered players go out without it.
void PlayerStore::writeFriendEntry(JsonWriter& w, Statement& s, bool withLastSeen) {
    w.StartObject();
    writeProfileMembers(w, s);
    if (withLastSeen) Json::intMember(w, "lastseen", s.int64(11));
    // Both days bring the same fixed points and neither is special; nothing here depends on the
    // player or the date.
    Json::intMember(w, "todayFriendPoint", kFriendPointsPerDay);
    Json::boolMember(w, "isTodaySpecial", false);
    Json::intMember(w, "nextdayFriendPoint", kFriendPointsPerDay);
    Json::boolMember(w, "isNextdaySpecial", false);
    w.EndObject();
}

// Writes members without opening an object, so that writePlayerRecord() can send them alone and
// writeFriendEntry() can add its own after them.
void PlayerStore::writeProfileMembers(JsonWriter& w, Statement& s) {
    Json::intMember(w, "playerId", s.int32(0));
    Json::textMember(w, "facebookId", s.text(1));
    Json::textMember(w, "playerName", s.text(2));
    Json::intMember(w, "playerLevel", s.int32(3));
    Json::intMember(w, "playerProgress", s.int32(4));
    Json::intMember(w, "selectedHeroCard", s.int32(5));
    Json::intMember(w, "selectedHeroCardLevel", s.int32(6));
    Json::intMember(w, "masterDevilId", s.int32(7));
    Json::intMember(w, "masterDevilLevel", s.int32(8));
    Json::textMember(w, "playerTitle", s.text(9));
    Json::textMember(w, "playerQuote", s.text(10));
}

// Oldest friendship first; the player id settles equal times so that the order does not vary.
void PlayerStore::writeFriends(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare(std::string("SELECT ") + kFriendColumns +
                              " FROM friends f JOIN players p ON p.player_id = f.friend_id "
                              "WHERE f.player_id = ? ORDER BY f.since, p.player_id");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) writeFriendEntry(w, s, true);
    w.EndArray();
}

// Replaces the earlier offers, so a partner offered before but not picked again is refused by
// wasOffered(). Rank 1 is the player seen last, and the id breaks ties. The ranking and the final
// ordering must stay the same, or LIMIT would keep rows other than ranks 1 to limit. The player's
// id is bound three times: as owner of the offers, to leave the player out, and to leave out
// friends.
void PlayerStore::offerRandomPlayers(int32_t playerId, int limit) {
    _db.prepare("DELETE FROM partner_offers WHERE player_id = ?").bindAll(playerId).run();
    // The most recently seen other players who are not friends yet.
    _db.prepare(
           "INSERT INTO partner_offers (player_id, partner_id, rank) "
           "SELECT ?, p.player_id, ROW_NUMBER() OVER (ORDER BY p.last_seen DESC, p.player_id DESC) FROM players p "
           "WHERE p.player_id <> ? AND p.is_companion = 0 AND NOT EXISTS "
           "(SELECT 1 FROM friends f WHERE f.player_id = ? AND f.friend_id = p.player_id) "
           "ORDER BY p.last_seen DESC, p.player_id DESC LIMIT ?")
        .bindAll(playerId, playerId, playerId, limit)
        .run();
}

// Looks only at the offers now stored, which are those of the latest offerRandomPlayers() call for
// this player.
bool PlayerStore::wasOffered(int32_t playerId, int32_t partnerId) {
    Statement s = _db.prepare("SELECT 1 FROM partner_offers WHERE player_id = ? AND partner_id = ?");
    s.bindAll(playerId, partnerId);
    return s.step();
}

// Follows the stored rank, so the order stays as it was picked even if players are seen again in
// the meantime.
void PlayerStore::writeOfferedPlayers(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare(std::string("SELECT ") + kFriendColumns +
                              " FROM partner_offers o JOIN players p ON p.player_id = o.partner_id "
                              "WHERE o.player_id = ? ORDER BY o.rank");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) writeFriendEntry(w, s, false);
    w.EndArray();
}

// The query does not filter by type, so friend requests are listed along with rewards.
// MailActions::claim() leaves those unclaimed, and claiming therefore does not take them off this
// list.
void PlayerStore::writeUnreadMail(JsonWriter& w, int32_t playerId) {
    Statement s = _db.prepare(
        "SELECT msg_id, sender_pid, m_type, title, content, value_json, version FROM mail "
        "WHERE player_id = ? AND claimed = 0 ORDER BY msg_id");
    s.bindAll(playerId);
    w.StartArray();
    while (s.step()) {
        w.StartObject();
        Json::textMember(w, "mVersion", s.text(6));
        Json::intMember(w, "msgId", s.int32(0));
        Json::intMember(w, "senderPid", s.int32(1));
        Json::textMember(w, "mType", s.text(2));
        Json::textMember(w, "mTitle", s.text(3));
        Json::textMember(w, "mContent", s.text(4));
        Json::key(w, "mValue");
        // The parse serves only as a check. The stored text itself goes out unchanged, so its
        // numbers keep their exact form, and text that is not valid JSON would spoil the whole
        // answer if it were let through.
        std::string value = s.text(5);
        rapidjson::Document parsed;
        // Only a stored object goes out; anything else reads as no value.
        if (!s.isNull(5) && Json::parse(parsed, value) && parsed.IsObject())
            w.RawValue(value.c_str(), value.size(), rapidjson::kObjectType);
        else
            w.Null();
        w.EndObject();
    }
    w.EndArray();
}

// The start belongs to the period and the end does not: an event from 100 to 200 is listed at 100
// and 199 but not at 200. Two events that follow each other directly thus never show together.
void PlayerStore::writeDungeonEvents(JsonWriter& w, int64_t now) {
    Statement s = _db.prepare(
        "SELECT dungeon_key, start_date, end_date FROM dungeon_events WHERE start_date <= ? AND end_date > ? "
        "ORDER BY start_date, rowid");
    s.bindAll(now, now);
    w.StartArray();
    while (s.step()) {
        w.StartObject();
        Json::textMember(w, "dungeonKey", s.text(0));
        // Dates are read as 64-bit values, but intMember() holds them to the 32-bit range, so an
        // end date far in the future goes out as 2147483647.
        Json::intMember(w, "startDate", s.int64(1));
        Json::intMember(w, "endDate", s.int64(2));
        w.EndObject();
    }
    w.EndArray();
}

void PlayerStore::writeBoosters(JsonWriter& w, const char* kind, int64_t now) {
    // The same columns are selected for every kind, so the positions below hold whether or not the
    // level key is written. The period includes its start and excludes its end, as for dungeon
    // events.
    Statement s = _db.prepare(
        "SELECT booster_type, level_key, adjust_rate, start_date, end_date FROM boosters "
        "WHERE kind = ? AND start_date <= ? AND end_date > ? ORDER BY booster_id");
    s.bindAll(kind, now, now);
    // Made a string to compare the characters; comparing the two pointers would not tell whether
    // the texts are equal. Only the "battle" kind carries a level key.
    bool battle = std::string(kind) == "battle";
    w.StartArray();
    while (s.step()) {
        w.StartObject();
        Json::textMember(w, "boosterType", s.text(0));
        if (battle) Json::textMember(w, "levelKey", s.text(1));
        Json::key(w, "adjustRate");
        w.Double(s.real(2));  // always written with a fraction
        Json::intMember(w, "startDate", s.int64(3));
        Json::intMember(w, "endDate", s.int64(4));
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace gildmarch::server
