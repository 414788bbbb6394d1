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

// An owned card row as the gameplay rules change it.
struct OwnedCardRow {
    int32_t uid = 0;
    int32_t itemId = 0;
    int32_t itemType = 1;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t selectedPos = -1;
};

struct HeroCardRow {
    int32_t type = 0;
    int32_t level = 1;
    bool unlocked = false;
};

// Every read and write of a player's lasting state, with prepared
// statements on the request's connection (inside its transaction).
class PlayerStore {
public:
    // Friend points a partner brings: today and tomorrow.
    static constexpr int32_t kFriendPointsPerDay = 10;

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

    // Gameplay: balances, cards, heroes and partners (PlayerStoreCards.cpp).
    // Writes every value the gameplay actions change: level, EXP, stamina and
    // its maximum and regeneration start, cost limit, currencies, backpack,
    // progress, the unique-id counter and the selected hero.
    void saveGameplay(const PlayerRow& row);
    std::vector<OwnedCardRow> ownedCards(int32_t playerId);
    int64_t cardCount(int32_t playerId);
    // Adds a card under the row's next unique id (which moves on) and files
    // it as obtained; answers the unique id.
    int32_t addCard(PlayerRow& row, int32_t itemId, int32_t itemType, int32_t level);
    void updateCard(int32_t playerId, const OwnedCardRow& card);
    void removeCard(int32_t playerId, int32_t uid);
    // Team slots: every card off the team, then the given (uid, slot) pairs.
    void setTeam(int32_t playerId, const std::vector<std::pair<int32_t, int32_t>>& team);
    void markObtained(int32_t playerId, int32_t key);
    std::vector<HeroCardRow> heroCards(int32_t playerId);
    void setHeroCard(int32_t playerId, const HeroCardRow& hero);
    bool isFriend(int32_t playerId, int32_t friendId);
    // Picks the random players to offer as partners and remembers them; a
    // battle may then name one of them.
    void offerRandomPlayers(int32_t playerId, int limit);
    bool wasOffered(int32_t playerId, int32_t partnerId);
    void writeOfferedPlayers(JsonWriter& w, int32_t playerId);

    void writeHeroCards(JsonWriter& w, int32_t playerId);
    void writeOwnedCards(JsonWriter& w, int32_t playerId);
    void writeUnlockedItems(JsonWriter& w, int32_t playerId);
    void writeFriends(JsonWriter& w, int32_t playerId);
    // The eleven members of a player as others see it; false when there is
    // no such player.
    bool writePlayerRecord(JsonWriter& w, int32_t playerId);
    void writeUnreadMail(JsonWriter& w, int32_t playerId);
    void writeDungeonEvents(JsonWriter& w, int64_t now);
    void writeBoosters(JsonWriter& w, const char* kind, int64_t now);

private:
    void writeFriendEntry(JsonWriter& w, Statement& s, bool withLastSeen);
    void writeProfileMembers(JsonWriter& w, Statement& s);
    Database& _db;
};

}  // namespace gildmarch::server
