#pragma once

#include "ActionOutcome.h"
#include "Database.h"
#include "GameRequest.h"
#include "SocialSettings.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// Invitation codes: every player has one (eight letters and digits without
// look-alikes). Entering another player's code once rewards both with a
// mail. Answers 1 accepted, -102 own code, -100 inviter full, -101 unknown,
// -103 already invited; codes are trimmed and compared without case.
class InvitationActions {
public:
    explicit InvitationActions(const SocialSettings& settings) : _settings(settings) {}

    static bool handles(const std::string& actionKey);
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now) const;

    static constexpr size_t kMaxCodeLength = 32;

private:
    ActionOutcome accept(Database& db, const GameRequest& request, int64_t now) const;
    std::string infoAnswer(Database& db, int32_t playerId, int32_t responseCode) const;

    const SocialSettings& _settings;
};

}  // namespace gildmarch::server
