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

std::optional<std::string> AnswerLog::findRepeat(const std::string& requestDigest, int64_t since, int32_t playerId) {
    Statement s = _db.prepare(
        "SELECT answer_text, game_log_id FROM answer_log WHERE request_digest = ? AND created_at >= ? "
        "AND answer_text IS NOT NULL ORDER BY game_log_id DESC LIMIT 1");
    s.bindAll(requestDigest, since);
    if (!s.step()) return std::nullopt;
    std::string answer = s.text(0);
    int64_t gameLogId = s.int64(1);
    if (playerId > 0) {
        Statement later = _db.prepare("SELECT 1 FROM answer_log WHERE player_id = ? AND game_log_id > ? LIMIT 1");
        later.bindAll(playerId, gameLogId);
        if (later.step()) return std::nullopt;
    }
    return answer;
}

}  // namespace gildmarch::server
