#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// The community service: binding a community account to the player (one to
// one) and the log of scores the service accepted.
class CommunityActions {
public:
    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

    // Bind results the client tells apart.
    static constexpr int32_t kBound = 1;
    static constexpr int32_t kCommunityAccountTaken = 4;
    static constexpr int32_t kPlayerAlreadyBound = 6;

private:
    ActionOutcome bind(Database& db, const GameRequest& request) const;
    ActionOutcome submit(Database& db, const GameRequest& request, int64_t now) const;
};

}  // namespace gildmarch::server
