#include "AnswerLog.h"

namespace gildmarch::server {

int32_t AnswerLog::add(int32_t playerId, const std::string& actionKey, const std::string& result,
                       const std::string& requestDigest, int64_t now) {
    _db.prepare(
           "INSERT INTO answer_log (player_id, action_key, result, request_digest, created_at) "
           "VALUES (?, ?, ?, ?, ?)")
        .bindAll(playerId, actionKey, result, requestDigest, now)
        .run();
    return static_cast<int32_t>(_db.lastInsertId());
}

void AnswerLog::keepAnswer(int32_t gameLogId, const std::string& answerText) {
    _db.prepare("UPDATE answer_log SET answer_text = ? WHERE game_log_id = ?").bindAll(answerText, gameLogId).run();
}

std::optional<AnswerLog::Stored> AnswerLog::findRepeat(const std::string& requestDigest, int64_t since) {
    Statement s = _db.prepare(
        "SELECT answer_text, player_id FROM answer_log WHERE request_digest = ? AND request_digest <> '' "
        "AND created_at >= ? AND answer_text IS NOT NULL ORDER BY game_log_id DESC LIMIT 1");
    s.bindAll(requestDigest, since);
    if (!s.step()) return std::nullopt;
    return Stored{s.text(0), s.int32(1)};
}

void AnswerLog::dropKeptAnswersOf(int32_t playerId) {
    _db.prepare("UPDATE answer_log SET answer_text = NULL WHERE player_id = ? AND answer_text IS NOT NULL")
        .bindAll(playerId)
        .run();
}

void AnswerLog::deleteBefore(int64_t before, int limit) {
    // Only the oldest rows are looked at: ids grow with the time they were written.
    _db.prepare(
           "DELETE FROM answer_log WHERE game_log_id IN (SELECT game_log_id FROM (SELECT game_log_id, created_at "
           "FROM answer_log ORDER BY game_log_id LIMIT ?) WHERE created_at < ?)")
        .bindAll(limit, before)
        .run();
}

}  // namespace gildmarch::server
