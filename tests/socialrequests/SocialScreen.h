/*
 * Turns the answers of the social requests into text that a test can compare in the order they
 * came. Each override adds one line to calls, some of them through note(), which also keeps the
 * player id of a record that came with the answer. The reward, the invitation code and the own
 * code are kept apart as well, each holding the latest answer of its kind. Nothing is cleared
 * here, so lines of earlier requests stay in front of later ones.
 */
#pragma once
#include <string>
#include <vector>

#include "Core/FriendData.h"
#include "Popup/RewardItemObject.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "base/RefPtr.h"

// A social screen that notes every answer it hears, one line each:
// "search true record", "invite 1 10 [CODE] 1 []", "bind true ben-net" …
struct SocialScreen : SocialRequestEventHandler {
    std::vector<std::string> calls;
    std::vector<int> recordIds;               // the player of each friend record heard
    engine::RefPtr<RewardItemObject> reward;  // the bundle is auto-released
    int invitationCode = 0;
    std::string ownCode;

    // Gives "" before the first answer, since back() must not be called on an empty vector.
    std::string last() const { return calls.empty() ? "" : calls.back(); }

    void handleSearchIdCompleted(bool found, FriendData* f) override { note("search", found, f); }
    void handleSendFriendRequestCompleted(bool found, FriendData* f) override { note("send", found, f); }
    void handleAcceptFriendRequestCompleted(bool ok, FriendData* f) override { note("accept", ok, f); }
    void handleAcceptMultiFriendRequestCompleted(bool ok) override
    {
        calls.push_back(ok ? "accept many true" : "accept many false");
    }
    void handleRemoveFriendCompleted(bool ok, FriendData* f) override { note("remove", ok, f); }
    void handleGetMsgRewardCompleted(bool ok, RewardItemObject* r) override
    {
        reward = r;
        // The bundle is no friend record, so the line ends in "none" even when r is set: a granted
        // reward reads "reward true none".
        note("reward", ok, nullptr);
    }
    void handleGetInviteInfoCompleted(int max, std::string own, int count, std::string by) override
    {
        ownCode = own;
        calls.push_back("info " + std::to_string(max) + " [" + own + "] " + std::to_string(count) + " [" + by + "]");
    }
    void handleAcceptInvitationCompleted(int code, int max, std::string own, int count, std::string by) override
    {
        // ownCode is left alone here; the own code of this answer shows in the line alone.
        invitationCode = code;
        calls.push_back("invite " + std::to_string(code) + " " + std::to_string(max) + " [" + own + "] " +
                        std::to_string(count) + " [" + by + "]");
    }
    void handleLoginFacebookCompleted(bool ok) override { calls.push_back(ok ? "login true" : "login false"); }
    void handleBindFacebookCompleted(bool ok, std::string networkId) override
    {
        calls.push_back(std::string(ok ? "bind true " : "bind false ") + networkId);
    }
    void handleImportFacebookFriendCompleted(bool ok) override { calls.push_back(ok ? "import true" : "import false"); }
    void handleFBShareCompleted(bool ok) override { calls.push_back(ok ? "share true" : "share false"); }
    void handleRequestFailed(const std::string& key) override { calls.push_back("failed " + key); }

    // A null f gives "none" and adds no id, so recordIds can be shorter than calls and their
    // indexes need not match.
    void note(const char* what, bool ok, FriendData* f)
    {
        calls.push_back(std::string(what) + (ok ? " true" : " false") + (f ? " record" : " none"));
        if (f) recordIds.push_back(f->playerId);
    }
};
