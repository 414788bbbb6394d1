#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "GameplayContext.h"
#include "PlayerStore.h"

#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// The card room: upgrade with three feeders, evolution, sale, the team and
// hero upload, hero unlock and hero level-up. Every uid must be one of the
// player's cards; prices come from the general data and the stored cards.
class CardRoomActions {
public:
    explicit CardRoomActions(const GameplayContext& context) : _c(context) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request) const;

private:
    ActionOutcome upgrade(Database& db, const GameRequest& request) const;
    ActionOutcome evolve(Database& db, const GameRequest& request) const;
    ActionOutcome sell(Database& db, const GameRequest& request) const;
    ActionOutcome synchronizeTeam(Database& db, const GameRequest& request) const;
    std::optional<std::string> teamFault(const std::vector<std::pair<int32_t, int32_t>>& team,
                                         const std::vector<OwnedCardRow>& cards, const PlayerRow& player) const;
    ActionOutcome unlockHero(Database& db, const GameRequest& request) const;
    ActionOutcome levelUpHero(Database& db, const GameRequest& request) const;
    // The player's hero card of the type the body's member names, or nothing.
    static std::optional<HeroCardRow> heroOf(PlayerStore& store, int32_t playerId, const rapidjson::Value& body,
                                             const char* member);
    // The balance a hero change spent, and the hero cards.
    static std::string heroAnswer(PlayerStore& store, int32_t playerId, const char* balanceName, int32_t balance);

    // Gold and the owned cards, with the members a completion reads next.
    std::string cardsAnswer(PlayerStore& store, const PlayerRow& player,
                            const std::function<void(JsonWriter&)>& more) const;

    const GameplayContext& _c;
};

}  // namespace gildmarch::server
