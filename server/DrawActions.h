#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "DrawStore.h"
#include "GameRequest.h"
#include "GameplayContext.h"
#include "PlayerStore.h"

#include <string>
#include <vector>

namespace gildmarch::server {

// Card draws: one open draw per player and draw key, kept between requests.
// The start charges and opens sixteen offers (or answers the open draw again
// for free), a refresh re-rolls them while nothing is picked, each pick takes
// the next offer (free, or for the extra-pick price), the finish makes the
// picked offers owned cards. Any step out of order is refused.
class DrawActions {
public:
    explicit DrawActions(const GameplayContext& context);

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request) const;

    static constexpr int32_t kOffers = 16;

private:
    ActionOutcome isResume(Database& db, const GameRequest& request, const std::string& key) const;
    ActionOutcome make(Database& db, const GameRequest& request, const std::string& key, const DrawPrice& price) const;
    ActionOutcome refresh(Database& db, const GameRequest& request, const std::string& key,
                          const DrawPrice& price) const;
    ActionOutcome accept(Database& db, const GameRequest& request, const std::string& key,
                         const DrawPrice& price) const;
    ActionOutcome finish(Database& db, const GameRequest& request, const std::string& key) const;

    std::vector<DrawOffer> rollOffers() const;
    std::string boardAnswer(const PlayerRow& player, const OpenDraw& draw, const DrawPrice& price,
                            const bool* resumed) const;
    static void writeBalances(JsonWriter& w, const PlayerRow& player);

    const GameplayContext& _c;
    std::vector<DrawOffer> _pool;
};

}  // namespace gildmarch::server
