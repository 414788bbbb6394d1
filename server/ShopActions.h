#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "GameplayContext.h"

#include <string>

namespace gildmarch::server {

// The shop: a backpack row or a stamina refill for gems, and the exchange
// centre's offers of gold or friend points for gems (from the settings).
class ShopActions {
public:
    explicit ShopActions(const GameplayContext& context) : _c(context) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

    static constexpr int32_t kBackpackRowGems = 5;
    static constexpr int32_t kStaminaRefillGems = 5;

private:
    ActionOutcome extendBag(Database& db, const GameRequest& request) const;
    ActionOutcome recoverStamina(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome exchangeList(const GameRequest& request) const;
    ActionOutcome exchange(Database& db, const GameRequest& request) const;

    const GameplayContext& _c;
};

}  // namespace gildmarch::server
