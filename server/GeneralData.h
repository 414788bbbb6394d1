#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gildmarch::server {

// A devil's album entry as the rules read it.
struct DevilInfo {
    int32_t rarity = 1;
    int32_t maxLevel = 1;
    int32_t expCurve = 0;  // 1..5: "EXP_1M" .. "EXP_5M"
    int32_t evolveId = 0;  // 0: does not evolve
    int32_t soldGold = 0;
    int32_t earnedExp = 0;  // EXP per level when fed
    int32_t minCost = 0;
    int32_t maxCost = 0;
    int32_t cardNum = 13;  // ace 0 .. king 12; 13 none
    int32_t cardSuit = 4;  // clubs, diamonds, hearts, spades; 4 none
    bool treasure = false;
};

// Element card groups: 1 number, 2 suit, 3 experience, 4 attribute.
struct ElementCardInfo {
    int32_t group = 0;
    int32_t value = -1;  // a card number, a suit or an attribute by group
    int32_t rarity = 1;
    int32_t gold = 0;
    int32_t exp = 0;
};

// One devil entry of a level's basic or boss list.
struct LevelDevil {
    std::string devilKey;  // "devil%04d"
    int32_t devilId = 0;
    int32_t chance = 0;
    int32_t level = 1;
    std::string rewardSet;
    int32_t rewardSetIndex = 0;
};

struct LevelInfo {
    std::vector<LevelDevil> basics;
    std::vector<LevelDevil> bosses;
    int32_t basicCount = 0;
    int32_t requireSta = 0;
};

using LevelTable = std::map<std::string, LevelInfo>;

// The player's curve numbers of "playerBasic".
struct PlayerCurves {
    int32_t minHoP = 0, maxHoP = 0, minAddHoP = 0, maxAddHoP = 0;
    int32_t minSta = 0, maxSta = 0, minCost = 0, maxCost = 0;
    int32_t maxRank = 0, minExp = 0, maxExp = 0;
};

// "DevilBasic": killed-devil gold and EXP, and the five card EXP curves.
struct DevilCurves {
    int32_t minEarnedGold = 0, maxEarnedGold = 0, minEarnedExp = 0, maxEarnedExp = 0;
    std::array<std::pair<int32_t, int32_t>, 6> exp{};  // index = curve 1..5: (minEXP, maxEXP)
};

// The parts of the game's general data (the same files as the client's) that
// the server's rules read. The player and devil lists are required; the level,
// dungeon, tutorial, element-card and reward-set lists may be absent, and then
// what needs them is refused.
class GeneralData {
public:
    // Reads the lists from `folder`.
    static std::optional<GeneralData> load(const std::string& folder, std::string& error);

    int32_t startStamina() const { return _minSta; }
    int32_t startCost() const { return _minCost; }
    bool hasDevil(int32_t devilId) const { return _devilIds.count(devilId) > 0; }

    const PlayerCurves& playerCurves() const { return _player; }
    const DevilCurves& devilCurves() const { return _devilCurves; }
    const DevilInfo* devil(int32_t devilId) const;
    const std::map<int32_t, DevilInfo>& devils() const { return _devils; }
    const ElementCardInfo* elementCard(int32_t id) const;
    // In id order (1, 2, ...), as the evolution material search walks them.
    const std::map<int32_t, ElementCardInfo>& elementCards() const { return _elementCards; }
    const LevelInfo* level(const std::string& key) const;
    const LevelInfo* dungeon(const std::string& key) const;
    // The tutorial's level table of a hero type (1..4; others: "Public").
    const LevelInfo* tutorialLevel(int32_t heroType, const std::string& key) const;
    // Null when the set is unknown.
    const std::vector<std::string>* rewardSet(const std::string& key) const;

    // File names the "/dlFile" request may ask for (without ".plist").
    static bool isDownloadable(const std::string& name);

    // Card-info texts ("7♦", "10♠"): number (ace 0 .. king 12, 13 none) and
    // suit (clubs 0, diamonds 1, hearts 2, spades 3, 4 none).
    static int32_t cardNumber(const std::string& info);
    static int32_t cardSuit(const std::string& info);

private:
    void readDevils(const rapidjson::Value& devilList);
    void readPlayerCurves(const rapidjson::Value& basic);
    void readGameplayLists(const std::string& folder);
    static void readLevels(const rapidjson::Value& table, LevelTable& out);

    int32_t _minSta = 0;
    int32_t _minCost = 0;
    std::set<int32_t> _devilIds;
    PlayerCurves _player;
    DevilCurves _devilCurves;
    std::map<int32_t, DevilInfo> _devils;
    std::map<int32_t, ElementCardInfo> _elementCards;
    LevelTable _levels;
    LevelTable _dungeons;
    std::map<std::string, LevelTable> _tutorialLevels;  // by hero type name
    std::map<std::string, std::vector<std::string>> _rewardSets;
};

}  // namespace gildmarch::server
