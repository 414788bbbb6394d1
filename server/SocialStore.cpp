/*
 * Holds the SQL for friendships, mail, invitations, network accounts, community links and share
 * marks. The methods keep no state besides the database handle, so what one writes the next one
 * reads back from the tables. Several inserts use OR IGNORE and lean on the tables' unique keys,
 * and two of them then read changes() to learn whether a row was really added. Rules that span
 * several calls, such as friend limits or who may take an account, are left to the callers.
 */
#include "SocialStore.h"

#include <openssl/rand.h>

namespace gildmarch::server {

bool SocialStore::playerExists(int32_t playerId) {
    Statement s = _db.prepare("SELECT 1 FROM players WHERE player_id = ?");
    s.bindAll(playerId);
    return s.step();
}

// A friendship is two rows, one for each direction, which is why friendCount and similar lookups
// need to search only player_id. Befriending a pair again leaves the existing rows and their since
// time as they are.
void SocialStore::befriend(int32_t a, int32_t b, int64_t now) {
    Statement s = _db.prepare("INSERT OR IGNORE INTO friends (player_id, friend_id, since) VALUES (?, ?, ?)");
    s.bindAll(a, b, now).run();
    s.bindAll(b, a, now).run();
}

// Both directions have to go, or one player would still list the other.
void SocialStore::unfriend(int32_t a, int32_t b) {
    Statement s = _db.prepare("DELETE FROM friends WHERE player_id = ? AND friend_id = ?");
    s.bindAll(a, b).run();
    s.bindAll(b, a).run();
}

int32_t SocialStore::friendCount(int32_t playerId) {
    Statement s = _db.prepare("SELECT COUNT(*) FROM friends WHERE player_id = ?");
    s.bindAll(playerId);
    return s.step() ? s.int32(0) : 0;
}

int32_t SocialStore::addMail(int32_t to, int32_t sender, const std::string& type, const std::string& title,
                             const std::string& content, const std::string& valueJson, int64_t now) {
    Statement s = _db.prepare(
        "INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // An empty value is stored as the JSON text null, so mail() hands it back as "null" and not as
    // an empty string.
    s.bindAll(to, sender, type, title, content, valueJson.empty() ? std::string("null") : valueJson, now).run();
    // Read right after the insert, since another insert on this connection would replace the id.
    return static_cast<int32_t>(_db.lastInsertId());
}

std::optional<SocialStore::Mail> SocialStore::mail(int32_t msgId) {
    Statement s = _db.prepare(
        "SELECT msg_id, player_id, sender_pid, m_type, COALESCE(value_json, ''), claimed FROM mail WHERE msg_id = ?");
    s.bindAll(msgId);
    if (!s.step()) return std::nullopt;
    return Mail{s.int32(0), s.int32(1), s.int32(2), s.text(3), s.text(4), s.int32(5) != 0};
}

// Succeeds on an already claimed mail too, so a caller that pays something out has to look at the
// claimed field from mail() first.
void SocialStore::claimMail(int32_t msgId) {
    _db.prepare("UPDATE mail SET claimed = 1 WHERE msg_id = ?").bindAll(msgId).run();
}

// Direction matters: a request from 7 to 9 is not found when asking for one from 9 to 7. The mail
// belongs to the receiver, hence the swapped order in bindAll. The oldest unclaimed request wins.
std::optional<int32_t> SocialStore::pendingRequest(int32_t sender, int32_t to) {
    Statement s = _db.prepare(
        "SELECT msg_id FROM mail WHERE player_id = ? AND sender_pid = ? AND m_type = 'FdReq' AND claimed = 0 "
        "ORDER BY msg_id LIMIT 1");
    s.bindAll(to, sender);
    if (!s.step()) return std::nullopt;
    return s.int32(0);
}

// Moves text messages one stage on with each call: a new one becomes delivered at the first call
// and claimed at the second. The order of the updates matters, because the other way round a new
// message would be delivered and claimed in the same call.
void SocialStore::rollTextMails(int32_t playerId) {
    _db.prepare("UPDATE mail SET claimed = 1 WHERE player_id = ? AND m_type = 'TextMessage' AND delivered = 1")
        .bindAll(playerId)
        .run();
    _db.prepare("UPDATE mail SET delivered = 1 WHERE player_id = ? AND m_type = 'TextMessage' AND claimed = 0")
        .bindAll(playerId)
        .run();
}

std::string SocialStore::newInvitationCode() {
    // No look-alikes (0/O, 1/I/L): a code is read off one screen and typed on another.
    static const char kLetters[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    std::string code;
    // The sizeof counts the closing zero byte, so 1 is taken off to leave the 31 letters. A byte
    // of 200 gives 200 % 31 = 14, which is G.
    for (unsigned char b : bytes) code += kLetters[b % (sizeof kLetters - 1)];
    return code;
}

// Returns the player's invitation and creates it on first use, so later calls give the same code.
SocialStore::Invitation SocialStore::invitation(int32_t playerId) {
    Statement read = _db.prepare("SELECT code, invited_count, invited_by FROM invitations WHERE player_id = ?");
    read.bindAll(playerId);
    if (read.step()) return Invitation{read.text(0), read.int32(1), read.text(2)};
    // A code taken by someone else (one in about 10^11) is drawn again.
    Statement insert = _db.prepare("INSERT OR IGNORE INTO invitations (player_id, code) VALUES (?, ?)");
    for (;;) {
        const std::string code = newInvitationCode();
        insert.bindAll(playerId, code).run();
        // No changed row means the insert was ignored and another code is needed. changes() speaks
        // of the latest statement, so nothing may run between the two.
        if (_db.changes() > 0) return Invitation{code, 0, ""};
    }
}

std::optional<int32_t> SocialStore::playerOfInvitationCode(const std::string& code) {
    Statement s = _db.prepare("SELECT player_id FROM invitations WHERE code = ?");
    s.bindAll(code);
    if (!s.step()) return std::nullopt;
    return s.int32(0);
}

// Both updates change nothing for a player without an invitations row, so the rows must exist
// beforehand; invitation() creates them. The invited side keeps the inviter's code, not the player
// id.
void SocialStore::recordInvitation(int32_t inviter, int32_t invited, const std::string& inviterCode) {
    _db.prepare("UPDATE invitations SET invited_count = invited_count + 1 WHERE player_id = ?").bindAll(inviter).run();
    _db.prepare("UPDATE invitations SET invited_by = ? WHERE player_id = ?").bindAll(inviterCode, invited).run();
}

// Companion rows are left out, and the lowest player id wins if several match. It is not meant for
// "0", which marks players without an account and could match any of them.
std::optional<int32_t> SocialStore::playerOfNetworkId(const std::string& networkId) {
    Statement s = _db.prepare(
        "SELECT player_id FROM players WHERE facebook_id = ? AND is_companion = 0 ORDER BY player_id LIMIT 1");
    s.bindAll(networkId);
    if (!s.step()) return std::nullopt;
    return s.int32(0);
}

// An unknown player gives "0" as well, the same as one without an account.
std::string SocialStore::networkIdOf(int32_t playerId) {
    Statement s = _db.prepare("SELECT facebook_id FROM players WHERE player_id = ?");
    s.bindAll(playerId);
    return s.step() ? s.text(0) : std::string("0");
}

// Overwrites without looking for another owner; bind checks that with playerOfNetworkId first.
void SocialStore::setNetworkId(int32_t playerId, const std::string& networkId) {
    _db.prepare("UPDATE players SET facebook_id = ? WHERE player_id = ?").bindAll(networkId, playerId).run();
}

// Keeps one row per peer and account. Verifying again moves its time to now, which starts the
// registration window afresh.
void SocialStore::recordVerification(const std::string& peer, const std::string& networkId, int64_t now) {
    _db.prepare(
           "INSERT INTO social_verifications (peer, network_id, verified_at) VALUES (?, ?, ?) "
           "ON CONFLICT(peer, network_id) DO UPDATE SET verified_at = excluded.verified_at")
        .bindAll(peer, networkId, now)
        .run();
}

// The limit itself still counts: a row verified exactly at since is accepted.
bool SocialStore::verifiedSince(const std::string& peer, const std::string& networkId, int64_t since) {
    Statement s =
        _db.prepare("SELECT 1 FROM social_verifications WHERE peer = ? AND network_id = ? AND verified_at >= ?");
    s.bindAll(peer, networkId, since);
    return s.step();
}

std::optional<int32_t> SocialStore::playerOfCommunityUid(const std::string& uid) {
    Statement s = _db.prepare("SELECT player_id FROM community_links WHERE community_uid = ?");
    s.bindAll(uid);
    if (!s.step()) return std::nullopt;
    return s.int32(0);
}

std::optional<std::string> SocialStore::communityUidOf(int32_t playerId) {
    Statement s = _db.prepare("SELECT community_uid FROM community_links WHERE player_id = ?");
    s.bindAll(playerId);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

// Has no OR IGNORE, so a link that breaks a unique key is an error and not quietly dropped. The
// two lookups above tell beforehand whether either side is linked.
void SocialStore::bindCommunity(const std::string& uid, int32_t playerId) {
    _db.prepare("INSERT INTO community_links (community_uid, player_id) VALUES (?, ?)").bindAll(uid, playerId).run();
}

void SocialStore::logScore(int32_t playerId, const std::string& uid, const std::string& board,
                           const std::string& score, int64_t now) {
    _db.prepare(
           "INSERT INTO community_scores (player_id, community_uid, board, score, logged_at) VALUES (?, ?, ?, ?, ?)")
        .bindAll(playerId, uid, board, score, now)
        .run();
}

// True only for the first call with the same player, kind and ref, as a repeat is ignored and
// changes no row. The kind keeps a level share with ref 12 apart from a battle share with ref 12.
bool SocialStore::markShared(int32_t playerId, const std::string& kind, int64_t ref) {
    Statement s = _db.prepare("INSERT OR IGNORE INTO shares (player_id, kind, ref) VALUES (?, ?, ?)");
    s.bindAll(playerId, kind, ref).run();
    return _db.changes() > 0;
}

}  // namespace gildmarch::server
