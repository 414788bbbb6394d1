#pragma once

#include "Database.h"
#include "Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

struct PlayerRow {
    int32_t playerId = 0;
    std::string facebookId;
    std::string name;
    std::string title;
    std::string quote;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t sta = 0;
    int32_t maxSta = 0;
    int64_t staRegenStart = 0;
    int32_t maxCost = 0;
    int32_t selectedHero = 1;
    int32_t secretCode = 0;
    int32_t nextItemUid = 1;
    int32_t gold = 0;
    int32_t gem = 0;
    int32_t friendPoint = 0;
    int32_t fpBuffA = 0;
    int32_t fpBuffB = 0;
    int32_t fpBuffC = 0;
    int32_t backpackRows = 0;
    int32_t progress = 1;
    int32_t tutorialState = 1;
    int32_t loginRow = 0;
    int32_t totalLoginDays = 0;
    int64_t lastLoginDay = 0;
    bool hasInitGemGiveAway = false;
    bool isFbShared = false;
};

struct OwnedCard {
    int32_t itemId = 0;
    int32_t itemType = 1;  // 1 devil card, 2 element card
    int32_t level = 1;
    int32_t selectedPos = -1;
};

// Every read and write of a player's lasting state, with prepared
// statements on the request's connection (inside its transaction).
class PlayerStore {
public:
    explicit PlayerStore(Database& db) : _db(db) {}

    std::optional<PlayerRow> find(int32_t playerId);
    // Inserts the player with its four hero cards (the selected one unlocked)
    // and the given cards; answers the new player id.
    int32_t create(PlayerRow row, const std::vector<OwnedCard>& cards, int64_t now, bool companion);
    void saveLogin(const PlayerRow& row, int32_t patchCnt, int64_t now);
    void setTutorialState(int32_t playerId, int32_t state);
    void setPatchCnt(int32_t playerId, int32_t patchCnt);
    void addFriend(int32_t playerId, int32_t friendId, int64_t now);
    std::optional<int32_t> companionId();
    void storePushToken(const std::string& token, int32_t playerId, int64_t now);

    void writeHeroCards(JsonWriter& w, int32_t playerId);
    void writeOwnedCards(JsonWriter& w, int32_t playerId);
    void writeUnlockedItems(JsonWriter& w, int32_t playerId);
    void writeFriends(JsonWriter& w, int32_t playerId);
    void writeRandomPlayers(JsonWriter& w, int32_t playerId, int limit);
    void writeUnreadMail(JsonWriter& w, int32_t playerId);
    void writeDungeonEvents(JsonWriter& w, int64_t now);
    void writeBoosters(JsonWriter& w, const char* kind, int64_t now);

private:
    void writeFriendEntry(JsonWriter& w, Statement& s, bool withLastSeen);
    Database& _db;
};

}  // namespace gildmarch::server
