#pragma once

#include "ActionOutcome.h"

#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// What the social network said about one request. It is asked before the
// request's write transaction opens, so a slow or silent network holds a
// connection of the pool but never the database's write lock.
struct SocialNetworkAnswer {
    // The per-app ids cannot be used (malformed, unknown to the network, of
    // two accounts); the action answers this refusal.
    std::optional<ActionOutcome> refusal;
    // The account the per-app ids belong to (start, bind), or the player's own
    // account as it was read before asking (import); "0" when none.
    std::string networkId = "0";
    // Import: the account's friends, as the network lists them.
    std::vector<std::string> friends;
};

}  // namespace gildmarch::server
