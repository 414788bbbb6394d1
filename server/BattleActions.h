/*
 * Declares the handler for battle requests, entered through handles() for the action key and run()
 * for the work. The object keeps nothing but a reference to the gameplay context: the database,
 * the request and the time arrive with the call. No battle lives in it between requests, and what
 * has to last goes through the row types of BattleStore.
 */
#pragma once

#include "ActionOutcome.h"
#include "BattleStore.h"
#include "Database.h"
#include "GameRequest.h"
#include "GameplayContext.h"
#include "PlayerStore.h"

#include <optional>
#include <string>

namespace gildmarch::server {

// Battles: the start rolls the devils and takes the stamina, the revive takes
// gems, the result closes the battle once and pays a win. A resent result
// gets the answer the battle was closed with.
class BattleActions {
public:
    explicit BattleActions(const GameplayContext& context) : _c(context) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

private:
    struct Place {
        std::string kind;  // "level", "tutorial" or "dungeon"
        std::string key;
        // Points at level data owned elsewhere; null until a level has been set.
        const LevelInfo* level = nullptr;
    };
    struct Winnings {
        int64_t gold = 0;
        int64_t exp = 0;
        bool firstClear = false;
        bool allClear = false;
    };

    ActionOutcome start(Database& db, const GameRequest& request, int64_t now) const;
    // Gives two results: the place, or nothing with the reason left in fault.
    std::optional<Place> place(Database& db, const rapidjson::Value& body, const PlayerRow& player, int64_t now,
                               std::string& fault) const;
    bool partnerAllowed(PlayerStore& store, int32_t playerId, int32_t friendId) const;
    std::vector<BattleDevil> rollDevils(const LevelInfo& level) const;
    BattleDevil battleDevil(const LevelDevil& entry) const;
    std::string startAnswer(Database& db, const BattleRow& battle, const PlayerRow& player, int64_t now) const;

    ActionOutcome revive(Database& db, const GameRequest& request) const;

    ActionOutcome result(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome closedAgain(Database& db, const BattleRow& battle, int64_t now) const;
    // The player row goes by reference through this method, payDevil, firstClear and addPlayerExp,
    // so a change made in one is seen by the next and by the caller.
    Winnings payWin(Database& db, const BattleRow& battle, bool withTreasure, PlayerRow& player) const;
    void payDevil(PlayerStore& store, const BattleDevil& devil, PlayerRow& player, Winnings& won) const;
    bool firstClear(Database& db, const BattleRow& battle, PlayerRow& player, bool& allClear) const;
    void addPlayerExp(PlayerRow& player, int64_t exp, int64_t now) const;
    std::string resultAnswer(Database& db, const PlayerRow& player, bool won, const Winnings& winnings) const;
    static void writeReward(JsonWriter& w, const char* name, const ClearReward* reward);

    // Held by reference, so the context must outlive this object.
    const GameplayContext& _c;
};

}  // namespace gildmarch::server
