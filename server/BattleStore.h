#pragma once

#include "Database.h"
#include "Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// One devil rolled for a battle, with what it pays.
struct BattleDevil {
    int32_t devilId = 0;
    int32_t level = 1;
    std::string rewardSet;
    int32_t rewardSetIndex = 0;
    bool treasure = false;
};

struct BattleRow {
    int32_t battleId = 0;
    int32_t playerId = 0;
    std::string kind;  // "level", "tutorial" or "dungeon"
    std::string levelKey;
    int32_t friendId = -1;
    std::vector<BattleDevil> devils;  // the basic devils, then the bosses
    bool hasTreasure = false;
    std::string state;  // "open", "closed" or "abandoned"
    // What a closed battle paid (result: 1..4, the game result it was closed with).
    int32_t result = 0;
    int64_t earnedGold = 0;
    int64_t earnedExp = 0;
    bool firstClear = false;
    bool allClear = false;

    bool won() const { return state == "closed" && (result == 1 || result == 3); }
};

// The battles table, the dungeon clears and the running events and boosters
// a battle start reads.
class BattleStore {
public:
    explicit BattleStore(Database& db) : _db(db) {}

    // Abandons the player's open battle, if any, and opens this one.
    int32_t open(const BattleRow& battle, int64_t now);
    std::optional<BattleRow> find(int32_t playerId, int32_t battleId);
    std::optional<BattleRow> openBattle(int32_t playerId);
    // Closes the battle with its result and what it paid; its devils are no
    // longer needed and go.
    void close(const BattleRow& closed, int64_t now);

    bool isEventRunning(const std::string& eventKey, int64_t now);
    // Files a first clear of a dungeon difficulty; false when it was cleared before.
    bool markDungeonClear(int32_t playerId, const std::string& dungeonKey);
    int32_t dungeonClearCount(int32_t playerId, const std::string& eventKey);
    // The running battle booster of the level as an object, or {}.
    void writeBooster(JsonWriter& w, const std::string& levelKey, int64_t now);

private:
    static std::string devilsText(const std::vector<BattleDevil>& devils);
    static std::vector<BattleDevil> devilsFrom(const std::string& text);
    BattleRow read(Statement& s);
    Database& _db;
};

}  // namespace gildmarch::server
