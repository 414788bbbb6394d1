#pragma once

#include "GameRules.h"
#include "GeneralData.h"
#include "ServerRandom.h"
#include "ServerSettings.h"

namespace gildmarch::server {

// What every gameplay action reads besides the request and the database.
struct GameplayContext {
    GameplayContext(const ServerSettings& s, const GeneralData& d, ServerRandom& r)
        : settings(s), data(d), rules(d), random(r) {}

    const ServerSettings& settings;
    const GeneralData& data;
    GameRules rules;
    ServerRandom& random;
};

// Longest list a request may carry (uids, team entries).
constexpr size_t kMaxRequestList = 100;

}  // namespace gildmarch::server
