#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "ServerSettings.h"
#include "SocialNetworkAnswer.h"
#include "SocialNetworkClient.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// The social network: starting (finding the player of an account), binding
// an account to the player, importing the account's friends, and the share
// rewards. Every per-app id is checked with the social network, which names
// the account; the client's claim alone counts for nothing. The network is
// asked first, outside the request's transaction (askNetwork), and the action
// then runs inside it on that answer.
class SocialNetworkActions {
public:
    explicit SocialNetworkActions(const ServerSettings& settings);

    static bool handles(const std::string& actionKey);
    // Start, bind and import need the social network's word.
    static bool asksNetwork(const std::string& actionKey);
    // Asks the network about the request; `db` is read only (the import reads
    // the player's account). Blocks up to the network client's timeouts.
    SocialNetworkAnswer askNetwork(Database& db, const GameRequest& request) const;
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now, const SocialNetworkAnswer& network) const;

    // A registration's network id: kept only when this peer had it verified
    // within the verification window, else "0".
    std::string registrationNetworkId(Database& db, const std::string& claimed, const std::string& peer,
                                      int64_t now) const;

private:
    SocialNetworkAnswer ownerOfAppIds(const GameRequest& request) const;
    SocialNetworkAnswer accountOfPlayer(Database& db, const GameRequest& request) const;
    ActionOutcome start(Database& db, const GameRequest& request, int64_t now, const SocialNetworkAnswer& network) const;
    ActionOutcome bind(Database& db, const GameRequest& request, int64_t now, const SocialNetworkAnswer& network) const;
    ActionOutcome importFriends(Database& db, const GameRequest& request, int64_t now,
                                const SocialNetworkAnswer& network) const;
    ActionOutcome share(Database& db, const GameRequest& request) const;
    static std::string playerBody(Database& db, int32_t playerId);

    const ServerSettings& _settings;
    SocialNetworkClient _network;
};

}  // namespace gildmarch::server
