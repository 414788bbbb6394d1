/*
 * Stores battles in two tables: the battle itself, and the devils rolled for it as JSON text in a
 * row of their own. open() writes both, find() and openBattle() read them back through one shared
 * column list and read(), and close() files the payment and drops the devils. The other methods
 * record dungeon clears and look up events and boosters whose time window holds the given time.
 */
#include "BattleStore.h"

namespace gildmarch::server {

namespace {
// read() takes these columns by position, so the order here and there must change together.
// COALESCE turns a missing devils row into an empty list.
const char* kBattleColumns =
    "b.battle_id, b.player_id, b.kind, b.level_key, b.friend_id, COALESCE(d.devils_json, '[]'), b.has_treasure, "
    "b.state, b.result, b.earned_gold, b.earned_exp, b.first_clear, b.all_clear";
// The join must be a left one: a closed or abandoned battle has no devils row, and an inner join
// would hide it from find().
const char* kBattleTables = " FROM battles b LEFT JOIN battle_devils d ON d.battle_id = b.battle_id";
}

// The member names must match those devilsFrom() looks up. The array keeps the order of the
// devils.
std::string BattleStore::devilsText(const std::vector<BattleDevil>& devils) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartArray();
    for (const BattleDevil& d : devils) {
        w.StartObject();
        Json::intMember(w, "devilId", d.devilId);
        Json::intMember(w, "level", d.level);
        Json::textMember(w, "rewardSet", d.rewardSet);
        Json::intMember(w, "rewardSetIndex", d.rewardSetIndex);
        Json::boolMember(w, "treasure", d.treasure);
        w.EndObject();
    }
    w.EndArray();
    return Json::finish(buffer);
}

// Text that does not parse, or is not an array, gives no devils instead of an error. A missing
// member falls back to the default BattleDevil itself has.
std::vector<BattleDevil> BattleStore::devilsFrom(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    std::vector<BattleDevil> devils;
    if (doc.HasParseError() || !doc.IsArray()) return devils;
    for (const auto& e : doc.GetArray()) {
        BattleDevil d;
        d.devilId = Json::int32(e, "devilId").value_or(0);
        d.level = Json::int32(e, "level").value_or(1);
        d.rewardSet = Json::text(e, "rewardSet").value_or("");
        d.rewardSetIndex = Json::int32(e, "rewardSetIndex").value_or(0);
        d.treasure = Json::boolean(e, "treasure").value_or(false);
        devils.push_back(d);
    }
    return devils;
}

// The devils go first because their delete finds the battles by the state 'open'. Once the update
// has made them 'abandoned', the subquery would match nothing and the rows would stay behind.
int32_t BattleStore::open(const BattleRow& b, int64_t now) {
    _db.prepare(
           "DELETE FROM battle_devils WHERE battle_id IN (SELECT battle_id FROM battles WHERE player_id = ? AND "
           "state = 'open')")
        .bindAll(b.playerId)
        .run();
    _db.prepare("UPDATE battles SET state = 'abandoned' WHERE player_id = ? AND state = 'open'")
        .bindAll(b.playerId)
        .run();
    // The devils_json column of this table gets an empty text; the list that is read back is the
    // one in battle_devils.
    _db.prepare(
           "INSERT INTO battles (player_id, kind, level_key, friend_id, devils_json, has_treasure, state, started_at) "
           "VALUES (?, ?, ?, ?, '', ?, 'open', ?)")
        .bindAll(b.playerId, b.kind, b.levelKey, b.friendId, b.hasTreasure ? 1 : 0, now)
        .run();
    // Taken before the next insert, which can change the last id.
    auto battleId = static_cast<int32_t>(_db.lastInsertId());
    _db.prepare("INSERT INTO battle_devils (battle_id, devils_json) VALUES (?, ?)")
        .bindAll(battleId, devilsText(b.devils))
        .run();
    return battleId;
}

BattleRow BattleStore::read(Statement& s) {
    BattleRow b;
    b.battleId = s.int32(0);
    b.playerId = s.int32(1);
    b.kind = s.text(2);
    b.levelKey = s.text(3);
    b.friendId = s.int32(4);
    b.devils = devilsFrom(s.text(5));
    b.hasTreasure = s.int64(6) != 0;
    b.state = s.text(7);
    b.result = s.int32(8);
    b.earnedGold = s.int64(9);
    b.earnedExp = s.int64(10);
    b.firstClear = s.int64(11) != 0;
    b.allClear = s.int64(12) != 0;
    return b;
}

// The player id is part of the search, so another player's battle id finds nothing. The state is
// not, so closed and abandoned battles are found too.
std::optional<BattleRow> BattleStore::find(int32_t playerId, int32_t battleId) {
    Statement s =
        _db.prepare(std::string("SELECT ") + kBattleColumns + kBattleTables + " WHERE b.battle_id = ? AND b.player_id = ?");
    s.bindAll(battleId, playerId);
    if (!s.step()) return std::nullopt;
    return read(s);
}

// open() abandons earlier battles, so one open row is the normal case; with more, the highest id
// wins.
std::optional<BattleRow> BattleStore::openBattle(int32_t playerId) {
    Statement s = _db.prepare(std::string("SELECT ") + kBattleColumns + kBattleTables +
                              " WHERE b.player_id = ? AND b.state = 'open' ORDER BY b.battle_id DESC LIMIT 1");
    s.bindAll(playerId);
    if (!s.step()) return std::nullopt;
    return read(s);
}

// The row is found by its id alone, whatever its state. Closing a battle a second time would
// overwrite what it paid, so a caller has to look at the state first.
void BattleStore::close(const BattleRow& b, int64_t now) {
    _db.prepare(
           "UPDATE battles SET state = 'closed', result = ?, earned_gold = ?, earned_exp = ?, first_clear = ?, "
           "all_clear = ?, closed_at = ? WHERE battle_id = ?")
        .bindAll(b.result, b.earnedGold, b.earnedExp, b.firstClear ? 1 : 0, b.allClear ? 1 : 0, now, b.battleId)
        .run();
    _db.prepare("DELETE FROM battle_devils WHERE battle_id = ?").bindAll(b.battleId).run();
}

// The start belongs to the window and the end does not: an event from 100 to 200 runs at 100 and
// at 199, but not at 200.
bool BattleStore::isEventRunning(const std::string& eventKey, int64_t now) {
    Statement s =
        _db.prepare("SELECT 1 FROM dungeon_events WHERE dungeon_key = ? AND start_date <= ? AND end_date > ? LIMIT 1");
    s.bindAll(eventKey, now, now);
    return s.step();
}

// A repeated clear is ignored by the insert and changes no row, which is how the answer becomes
// false. This needs a unique key over player and dungeon in the table, and the count must be read
// before another statement runs.
bool BattleStore::markDungeonClear(int32_t playerId, const std::string& dungeonKey) {
    _db.prepare("INSERT OR IGNORE INTO dungeon_clears (player_id, dungeon_key) VALUES (?, ?)")
        .bindAll(playerId, dungeonKey)
        .run();
    return _db.changes() > 0;
}

int32_t BattleStore::dungeonClearCount(int32_t playerId, const std::string& eventKey) {
    // The difficulties of one event share its key and a "-" (dungeon1-C .. dungeon1-SSS).
    Statement s = _db.prepare(
        "SELECT COUNT(*) FROM dungeon_clears WHERE player_id = ? AND substr(dungeon_key, 1, length(?) + 1) = ? || '-'");
    s.bindAll(playerId, eventKey, eventKey);
    // A COUNT without grouping yields one row even when nothing matches, so the result is 0 then.
    s.step();
    return s.int32(0);
}

void BattleStore::writeBooster(JsonWriter& w, const std::string& levelKey, int64_t now) {
    // When several boosters of the level overlap in time, the lowest booster_id is the one
    // written.
    Statement s = _db.prepare(
        "SELECT booster_type, level_key, adjust_rate, start_date, end_date FROM boosters WHERE kind = 'battle' "
        "AND level_key = ? AND start_date <= ? AND end_date > ? ORDER BY booster_id LIMIT 1");
    s.bindAll(levelKey, now, now);
    w.StartObject();
    if (s.step()) {
        Json::textMember(w, "boosterType", s.text(0));
        Json::textMember(w, "levelKey", s.text(1));
        Json::key(w, "adjustRate");
        w.Double(s.real(2));  // always written with a fraction
        Json::intMember(w, "startDate", s.int64(3));
        Json::intMember(w, "endDate", s.int64(4));
    }
    w.EndObject();
}

}  // namespace gildmarch::server
