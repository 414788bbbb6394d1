#pragma once

#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// The log of answers: every answer gets its gameLogId here, and successful
// answers keep their inner text so a resent request is answered the same.
class AnswerLog {
public:
    explicit AnswerLog(Database& db) : _db(db) {}

    int32_t add(int32_t playerId, const std::string& actionKey, const std::string& result,
                const std::string& requestDigest, int64_t now);
    void keepAnswer(int32_t gameLogId, const std::string& answerText);
    // The stored answer of an identical request answered at or after `since`.
    // For a registered player it must also be the player's latest answer: a
    // resend follows its request at once, while the same body sent again
    // after other requests (a new battle of the same level) is a new request.
    std::optional<std::string> findRepeat(const std::string& requestDigest, int64_t since, int32_t playerId);

private:
    Database& _db;
};

}  // namespace gildmarch::server
