/*
 * Answers the two invitation requests: a player's own invitation state, and the entering of
 * another player's code. Both end in infoAnswer, which reads the state from the database again, so
 * an accepted code already shows in its own answer. State lives in the database, reached through a
 * SocialStore made for each call.
 */
#include "InvitationActions.h"

#include "Json.h"
#include "SocialStore.h"

#include <cctype>

namespace gildmarch::server {

namespace {

// " ab12 " becomes "AB12"; white space inside the code is kept.
std::string normalised(const std::string& code) {
    size_t start = 0;
    size_t end = code.size();
    while (start < end && std::isspace(static_cast<unsigned char>(code[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
    std::string out;
    for (size_t i = start; i < end; ++i) out += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    return out;
}

}  // namespace

bool InvitationActions::handles(const std::string& key) {
    return key == "invitation_getInviteInfo" || key == "invitation_acceptInvitation";
}

ActionOutcome InvitationActions::run(Database& db, const GameRequest& request, int64_t now) const {
    if (request.actionKey() == "invitation_acceptInvitation") return accept(db, request, now);
    // Any key but the accepting one gets the info answer, so callers should ask handles first.
    return ActionOutcome::answer(request.actionKey(), infoAnswer(db, request.playerId(), 0));
}

// Code 0 is the plain query and leaves responseCode out; 1 sends it with the fields. For a refusal
// the code is the whole answer.
std::string InvitationActions::infoAnswer(Database& db, int32_t playerId, int32_t responseCode) const {
    const SocialStore::Invitation own = SocialStore(db).invitation(playerId);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    if (responseCode != 0) Json::intMember(w, "responseCode", responseCode);
    if (responseCode == 0 || responseCode == 1) {
        Json::textMember(w, "invitationCode", own.code);
        Json::intMember(w, "curInvitedCount", own.invitedCount);
        Json::textMember(w, "invitedBy", own.invitedBy);
        Json::intMember(w, "maxInviteCount", _settings.maxInvites);
    }
    w.EndObject();
    return Json::finish(buffer);
}

ActionOutcome InvitationActions::accept(Database& db, const GameRequest& request, int64_t now) const {
    auto text = Json::text(request.body(), "inviteCode");
    // The length is measured before trimming, so surrounding spaces count.
    if (!text || text->size() > kMaxCodeLength)
        return ActionOutcome::refuse("UnExpectedError", "inviteCode is missing, not a string or too long");
    const std::string code = normalised(*text);
    const int32_t me = request.playerId();
    SocialStore social(db);
    const SocialStore::Invitation mine = social.invitation(me);
    auto inviter = social.playerOfInvitationCode(code);
    // The first matching refusal wins. The unknown code must be tested first, because the later
    // tests dereference inviter.
    int32_t result = 1;
    if (!inviter)
        result = -101;
    else if (*inviter == me)
        result = -102;
    else if (!mine.invitedBy.empty())
        result = -103;
    else if (social.invitation(*inviter).invitedCount >= _settings.maxInvites)
        result = -100;
    if (result == 1) {
        social.recordInvitation(*inviter, me, code);
        // Both mails carry the same reward text; a setting of 50 gives {"Gem":50}.
        const std::string reward = "{\"Gem\":" + std::to_string(_settings.inviteRewardGems) + "}";
        social.addMail(*inviter, me, "Reward", "邀請獎勵", "你邀請的朋友加入了!", reward, now);
        social.addMail(me, *inviter, "Reward", "邀請獎勵", "感謝你接受邀請!", reward, now);
    }
    return ActionOutcome::answer(request.actionKey(), infoAnswer(db, me, result));
}

}  // namespace gildmarch::server
