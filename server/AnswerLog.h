#pragma once

#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// The log of answers: every answer gets its gameLogId here (the server's log
// lines name it too), and answers that may be resent keep their inner text
// under the request's digest, so a resent request is answered the same
// instead of acting twice. Rows live as long as a resend can come.
class AnswerLog {
public:
    struct Stored {
        std::string answerText;
        int32_t playerId = 0;  // whom the answer was for
    };

    explicit AnswerLog(Database& db) : _db(db) {}

    int32_t add(int32_t playerId, const std::string& actionKey, const std::string& result,
                const std::string& requestDigest, int64_t now);
    // Keeps the answer's text for a resend, under the player it answered.
    void keepAnswer(int32_t gameLogId, int32_t playerId, const std::string& answerText);
    // The stored answer of the same request (the same digest) answered at or after `since`.
    std::optional<Stored> findRepeat(const std::string& requestDigest, int64_t since);
    // The player's kept answer texts go: a new request of the player's own
    // means the client can no longer resend the earlier ones.
    void dropKeptAnswersOf(int32_t playerId);
    // Deletes up to `limit` of the oldest rows written before `before`; the
    // ids never come back (the table counts on from its highest).
    void deleteBefore(int64_t before, int limit);

private:
    Database& _db;
};

}  // namespace gildmarch::server
