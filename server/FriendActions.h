#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "SocialSettings.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// Search, friend requests (a request is an "FdReq" mail to the other
// player), accepting one or many, removing, and the friend-list refresh.
// Friendship always holds both ways.
class FriendActions {
public:
    explicit FriendActions(const SocialSettings& settings) : _settings(settings) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

    // `{"friendInfo":[...]}` members of an answer being written.
    static std::string friendListAnswer(Database& db, int32_t playerId, int32_t fDataId = 0);

private:
    ActionOutcome search(Database& db, const GameRequest& request) const;
    ActionOutcome sendRequest(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome accept(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome acceptMany(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome remove(Database& db, const GameRequest& request) const;

    const SocialSettings& _settings;
};

}  // namespace gildmarch::server
