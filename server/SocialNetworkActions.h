#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "ServerSettings.h"
#include "SocialNetworkClient.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// The social network: starting (finding the player of an account), binding
// an account to the player, importing the account's friends, and the share
// rewards. Every per-app id is checked with the social network, which names
// the account; the client's claim alone counts for nothing.
class SocialNetworkActions {
public:
    explicit SocialNetworkActions(const ServerSettings& settings);

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

    // A registration's network id: kept only when this peer had it verified
    // within the verification window, else "0".
    std::string registrationNetworkId(Database& db, const std::string& claimed, const std::string& peer,
                                      int64_t now) const;

private:
    // The network id all the request's per-app ids belong to, or a refusal.
    std::optional<std::string> verifiedNetworkId(Database& db, const GameRequest& request, int64_t now,
                                                 ActionOutcome& refusal) const;
    ActionOutcome start(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome bind(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome importFriends(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome share(Database& db, const GameRequest& request) const;
    static std::string playerBody(Database& db, int32_t playerId);

    const ServerSettings& _settings;
    SocialNetworkClient _network;
};

}  // namespace gildmarch::server
