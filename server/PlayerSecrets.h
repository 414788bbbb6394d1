#pragma once

#include "Database.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// What proves that a request comes from the player's own client: a secret of
// 128 random bits from the system's random source, handed to the client once
// as 32 hex digits and kept here only as its SHA-256 hash. The text is never
// logged and never stored.
class PlayerSecrets {
public:
    // A restore on a new device adds a secret; past this many the oldest goes.
    static constexpr int kKeptPerPlayer = 5;

    explicit PlayerSecrets(Database& db) : _db(db) {}

    // A new secret for the player; its text goes into the answer and nowhere else.
    std::string issue(int32_t playerId, int64_t now);
    // The player's secrets replaced by a new one (a registration answered again).
    std::string reissue(int32_t playerId, int64_t now);
    bool hasAny(int32_t playerId);
    bool matches(int32_t playerId, const std::string& secret);

private:
    static std::string randomText();
    Database& _db;
};

}  // namespace gildmarch::server
