/*
 * Issues, replaces and checks the secrets of players. issue() returns the text but stores its
 * hash, and matches() hashes the text it is given and looks for that row. Both must hash alike, or
 * secrets already handed out would stop matching.
 */
#include "PlayerSecrets.h"

#include "WireCipher.h"

#include <sys/random.h>

#include <cerrno>

namespace gildmarch::server {

namespace {
constexpr size_t kSecretBytes = 16;
constexpr size_t kLongestSecret = 64;  // longer texts are not ours and are not hashed
}  // namespace

std::string PlayerSecrets::randomText() {
    unsigned char bytes[kSecretBytes];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from what is filled.
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        // Throwing here keeps a secret from being built out of unfilled bytes.
        if (got <= 0) throw StorageError("the system's random source gives no bytes");
        filled += static_cast<size_t>(got);
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        // High half first: byte 63 gives 63 >> 4 = 3 and 63 & 15 = 15, so "3f".
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string PlayerSecrets::issue(int32_t playerId, int64_t now) {
    std::string secret = randomText();
    _db.prepare("INSERT INTO player_secrets (player_id, secret_hash, issued_at) VALUES (?, ?, ?)")
        .bindAll(playerId, WireCipher::sha256Hex(secret), now)
        .run();
    // Runs after the insert so that the new secret counts among those kept: a sixth pushes out the
    // oldest. The rowid decides between equal times.
    _db.prepare(
           "DELETE FROM player_secrets WHERE player_id = ? AND secret_hash NOT IN (SELECT secret_hash FROM "
           "player_secrets WHERE player_id = ? ORDER BY issued_at DESC, rowid DESC LIMIT ?)")
        .bindAll(playerId, playerId, kKeptPerPlayer)
        .run();
    return secret;
}

std::string PlayerSecrets::reissue(int32_t playerId, int64_t now) {
    // All earlier secrets go, so other devices of the player no longer match.
    _db.prepare("DELETE FROM player_secrets WHERE player_id = ?").bindAll(playerId).run();
    return issue(playerId, now);
}

bool PlayerSecrets::hasAny(int32_t playerId) {
    Statement s = _db.prepare("SELECT 1 FROM player_secrets WHERE player_id = ? LIMIT 1");
    s.bindAll(playerId);
    return s.step();
}

bool PlayerSecrets::matches(int32_t playerId, const std::string& secret) {
    if (secret.empty() || secret.size() > kLongestSecret) return false;
    Statement s = _db.prepare("SELECT 1 FROM player_secrets WHERE player_id = ? AND secret_hash = ?");
    s.bindAll(playerId, WireCipher::sha256Hex(secret));
    return s.step();
}

}  // namespace gildmarch::server
