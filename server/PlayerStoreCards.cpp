// PlayerStore: what the gameplay actions change — balances and progress,
// owned cards, the team, hero cards and partners.
#include "PlayerStore.h"

namespace gildmarch::server {

// Writes the row's values as they stand, not as differences, so the caller must pass the row it
// loaded and changed itself. Changes made only in memory, such as the uid counter advanced by
// addCard, reach the table through this call. The bound values follow the question marks in order,
// with playerId last for the WHERE clause, so a new column needs its place in both lists.
void PlayerStore::saveGameplay(const PlayerRow& p) {
    _db.prepare(
           "UPDATE players SET level = ?, exp = ?, sta = ?, max_sta = ?, sta_regen_start = ?, max_cost = ?, gold = ?, "
           "gem = ?, friend_point = ?, backpack_rows = ?, progress = ?, next_item_uid = ?, selected_hero = ? "
           "WHERE player_id = ?")
        .bindAll(p.level, p.exp, p.sta, p.maxSta, p.staRegenStart, p.maxCost, p.gold, p.gem, p.friendPoint,
                 p.backpackRows, p.progress, p.nextItemUid, p.selectedHero, p.playerId)
        .run();
}

std::vector<OwnedCardRow> PlayerStore::ownedCards(int32_t playerId) {
    Statement s = _db.prepare(
        "SELECT item_uid, item_id, item_type, level, exp, selected_pos FROM owned_cards WHERE player_id = ? "
        "ORDER BY item_uid");
    s.bindAll(playerId);
    // Each row is built by position, so the SELECT list must keep the field order of OwnedCardRow.
    std::vector<OwnedCardRow> cards;
    while (s.step()) cards.push_back({s.int32(0), s.int32(1), s.int32(2), s.int32(3), s.int32(4), s.int32(5)});
    return cards;
}

int64_t PlayerStore::cardCount(int32_t playerId) {
    Statement s = _db.prepare("SELECT COUNT(*) FROM owned_cards WHERE player_id = ?");
    s.bindAll(playerId);
    // COUNT(*) yields exactly one row, 0 for a player without cards, so the result of step needs
    // no test.
    s.step();
    return s.int64(0);
}

int32_t PlayerStore::addCard(PlayerRow& row, int32_t itemId, int32_t itemType, int32_t level) {
    // Advances the counter only in the caller's row. The caller must save that row with
    // saveGameplay afterwards, or the next load would hand out the same uid again. With
    // nextItemUid at 7, the card gets 7 and the row holds 8.
    int32_t uid = row.nextItemUid++;
    _db.prepare(
           "INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) "
           "VALUES (?, ?, ?, ?, ?, 0, -1)")
        .bindAll(row.playerId, uid, itemId, itemType, level)
        .run();
    // Items of type 2 are recorded under the negated id, so item 5 of type 2 becomes -5 and does
    // not collide with item 5 of another type.
    markObtained(row.playerId, itemType == 2 ? -itemId : itemId);
    return uid;
}

// The item id can change while the uid stays, but item_type is not written. A uid the player does
// not own matches no row, and nothing is inserted.
void PlayerStore::updateCard(int32_t playerId, const OwnedCardRow& c) {
    _db.prepare("UPDATE owned_cards SET item_id = ?, level = ?, exp = ?, selected_pos = ? WHERE player_id = ? AND item_uid = ?")
        .bindAll(c.itemId, c.level, c.exp, c.selectedPos, playerId, c.uid)
        .run();
}

// Deletes only the card itself; its entry in unlocked_items stays, so the item still counts as
// obtained.
void PlayerStore::removeCard(int32_t playerId, int32_t uid) {
    _db.prepare("DELETE FROM owned_cards WHERE player_id = ? AND item_uid = ?").bindAll(playerId, uid).run();
}

void PlayerStore::setTeam(int32_t playerId, const std::vector<std::pair<int32_t, int32_t>>& team) {
    // Clears the old team first, because the loop below touches only the cards it is given.
    // Without this, cards left out of the new team would keep their positions. An empty list
    // therefore just empties the team.
    _db.prepare("UPDATE owned_cards SET selected_pos = -1 WHERE player_id = ? AND selected_pos <> -1")
        .bindAll(playerId)
        .run();
    Statement s = _db.prepare("UPDATE owned_cards SET selected_pos = ? WHERE player_id = ? AND item_uid = ?");
    for (auto [uid, pos] : team) s.bindAll(pos, playerId, uid).run();
}

void PlayerStore::markObtained(int32_t playerId, int32_t key) {
    _db.prepare("INSERT OR IGNORE INTO unlocked_items (player_id, item_id) VALUES (?, ?)").bindAll(playerId, key).run();
}

std::vector<HeroCardRow> PlayerStore::heroCards(int32_t playerId) {
    Statement s = _db.prepare("SELECT hero_type, level, unlocked FROM hero_cards WHERE player_id = ? ORDER BY hero_type");
    s.bindAll(playerId);
    std::vector<HeroCardRow> heroes;
    while (s.step()) heroes.push_back({s.int32(0), s.int32(1), s.int64(2) != 0});
    return heroes;
}

// Updates an existing row only; a hero type without a row for this player is not created.
void PlayerStore::setHeroCard(int32_t playerId, const HeroCardRow& hero) {
    _db.prepare("UPDATE hero_cards SET level = ?, unlocked = ? WHERE player_id = ? AND hero_type = ?")
        .bindAll(hero.level, hero.unlocked ? 1 : 0, playerId, hero.type)
        .run();
}

// Looks in one direction only: the row must run from playerId to friendId.
bool PlayerStore::isFriend(int32_t playerId, int32_t friendId) {
    Statement s = _db.prepare("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ?");
    s.bindAll(playerId, friendId);
    return s.step();
}

}  // namespace gildmarch::server
