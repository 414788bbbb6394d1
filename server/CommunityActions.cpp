/*
 * Answers two requests: one ties an outside account id to a player, the other logs a score. run
 * picks the handler, which checks the body's fields before it touches SocialStore on the caller's
 * connection. Malformed input is refused, while a bind conflict is a normal answer carrying a
 * code.
 */
#include "CommunityActions.h"

#include "Json.h"
#include "SocialStore.h"

#include <algorithm>
#include <cctype>

namespace gildmarch::server {

namespace {

constexpr size_t kMaxUidLength = 64;
// Eighteen digits stay below the signed 64-bit maximum, which has nineteen, so an accepted score
// would fit an int64_t.
constexpr size_t kMaxScoreDigits = 18;

bool isCommunityUid(const std::string& uid) { return !uid.empty() && uid.size() <= kMaxUidLength; }

bool isScore(const std::string& score) {
    // The empty check is needed because all_of is true for no characters. Signs and points fail,
    // leading zeros pass; the cast keeps isdigit defined for negative chars.
    return !score.empty() && score.size() <= kMaxScoreDigits &&
           std::all_of(score.begin(), score.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

bool CommunityActions::handles(const std::string& key) { return key == "ktp_bind" || key == "ktp_submit"; }

ActionOutcome CommunityActions::run(Database& db, const GameRequest& request, int64_t now) const {
    if (request.actionKey() == "ktp_bind") return bind(db, request);
    return submit(db, request, now);
}

ActionOutcome CommunityActions::bind(Database& db, const GameRequest& request) const {
    auto uid = Json::text(request.body(), "uid");
    if (!uid || !isCommunityUid(*uid))
        return ActionOutcome::refuse("UnExpectedError", "uid is missing, not a string, empty or too long");
    const int32_t me = request.playerId();
    SocialStore social(db);
    int32_t code = kBound;
    auto owner = social.playerOfCommunityUid(*uid);
    auto mine = social.communityUidOf(me);
    // The order decides: player 7, bound to a, gets 4 for b when player 9 holds it, 6 when b is
    // free, and 1 for a again without a second write.
    if (owner && *owner != me)
        code = kCommunityAccountTaken;
    else if (mine && *mine != *uid)
        code = kPlayerAlreadyBound;
    else if (!owner)
        social.bindCommunity(*uid, me);
    return ActionOutcome::answer(request.actionKey(), "{\"resCode\":" + std::to_string(code) + "}");
}

ActionOutcome CommunityActions::submit(Database& db, const GameRequest& request, int64_t now) const {
    auto uid = Json::text(request.body(), "kt_uid");
    auto board = Json::text(request.body(), "lbid");
    auto score = Json::text(request.body(), "score");
    if (!uid || !board || !score || !isCommunityUid(*uid))
        return ActionOutcome::refuse("UnExpectedError", "kt_uid, lbid or score missing or mistyped");
    if (*board != "lbid_lv" && *board != "lbid_prog")
        return ActionOutcome::refuse("UnExpectedError", "lbid is not a leaderboard of the game");
    if (!isScore(*score)) return ActionOutcome::refuse("UnExpectedError", "score is not decimal digits");
    SocialStore(db).logScore(request.playerId(), *uid, *board, *score, now);
    return ActionOutcome::answer(request.actionKey(), "{}");
}

}  // namespace gildmarch::server
