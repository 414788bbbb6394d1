/*
 * Records answers in one table and the texts that may be resent in a second, tied together by the
 * row id that add returns. keepAnswer therefore comes after add, and findRepeat joins both tables,
 * so an answer without a kept text is not found.
 */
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

void AnswerLog::keepAnswer(int32_t gameLogId, int32_t playerId, const std::string& answerText) {
    _db.prepare("INSERT INTO kept_answers (game_log_id, player_id, answer_text) VALUES (?, ?, ?)")
        .bindAll(gameLogId, playerId, answerText)
        .run();
}

// Rows with an empty digest are left out, so requests logged without one never pass for repeats of
// each other. When several rows match, the newest wins.
std::optional<AnswerLog::Stored> AnswerLog::findRepeat(const std::string& requestDigest, int64_t since) {
    Statement s = _db.prepare(
        "SELECT k.answer_text, k.player_id FROM answer_log a JOIN kept_answers k ON k.game_log_id = a.game_log_id "
        "WHERE a.request_digest = ? AND a.request_digest <> '' AND a.created_at >= ? "
        "ORDER BY a.game_log_id DESC LIMIT 1");
    s.bindAll(requestDigest, since);
    if (!s.step()) return std::nullopt;
    return Stored{s.text(0), s.int32(1)};
}

void AnswerLog::dropKeptAnswersOf(int32_t playerId) {
    _db.prepare("DELETE FROM kept_answers WHERE player_id = ?").bindAll(playerId).run();
}

void AnswerLog::deleteBefore(int64_t before, int limit) {
    // Only the oldest rows are looked at: ids grow with the time they were written.
    _db.prepare(
           "DELETE FROM answer_log WHERE game_log_id IN (SELECT game_log_id FROM (SELECT game_log_id, created_at "
           "FROM answer_log ORDER BY game_log_id LIMIT ?) WHERE created_at < ?)")
        .bindAll(limit, before)
        .run();
    // Kept texts follow the log by id: if the oldest row left is 50, the texts of 1 to 49 go. An
    // empty log gives 0 as the bound.
    _db.prepare("DELETE FROM kept_answers WHERE game_log_id < (SELECT COALESCE(MIN(game_log_id), 0) FROM answer_log)")
        .run();
}

}  // namespace gildmarch::server
