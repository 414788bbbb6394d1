#pragma once

#include "Database.h"
#include "GameplaySettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// An open card draw: its sixteen offers in order, how many are picked and
// how many picks are still free.
struct OpenDraw {
    std::string drawKey;
    std::vector<DrawOffer> offers;
    int32_t nextIndex = 0;
    int32_t freePicks = 0;
};

class DrawStore {
public:
    explicit DrawStore(Database& db) : _db(db) {}

    std::optional<OpenDraw> find(int32_t playerId, const std::string& drawKey);
    // Inserts or replaces the player's draw of that key.
    void save(int32_t playerId, const OpenDraw& draw);
    void close(int32_t playerId, const std::string& drawKey);

private:
    Database& _db;
};

}  // namespace gildmarch::server
