#pragma once

#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// The lasting state of friends, mail, invitations, network and community
// links, with prepared statements on the request's connection.
class SocialStore {
public:
    struct Mail {
        int32_t msgId = 0;
        int32_t playerId = 0;
        int32_t senderPid = 0;
        std::string type;
        std::string valueJson;
        bool claimed = false;
    };
    struct Invitation {
        std::string code;
        int32_t invitedCount = 0;
        std::string invitedBy;
    };

    explicit SocialStore(Database& db) : _db(db) {}

    bool playerExists(int32_t playerId);
    // Friendship is kept both ways.
    void befriend(int32_t a, int32_t b, int64_t now);
    void unfriend(int32_t a, int32_t b);
    int32_t friendCount(int32_t playerId);

    int32_t addMail(int32_t to, int32_t sender, const std::string& type, const std::string& title,
                    const std::string& content, const std::string& valueJson, int64_t now);
    std::optional<Mail> mail(int32_t msgId);
    void claimMail(int32_t msgId);
    // The unanswered friend request from `sender` to `to`, if any.
    std::optional<int32_t> pendingRequest(int32_t sender, int32_t to);
    // Text mails go out with one login: those sent before are closed, the
    // ones now waiting are marked as going out.
    void rollTextMails(int32_t playerId);

    // The player's invitation record, made with a new code when missing.
    Invitation invitation(int32_t playerId);
    std::optional<int32_t> playerOfInvitationCode(const std::string& code);
    void recordInvitation(int32_t inviter, int32_t invited, const std::string& inviterCode);

    std::optional<int32_t> playerOfNetworkId(const std::string& networkId);
    std::string networkIdOf(int32_t playerId);
    void setNetworkId(int32_t playerId, const std::string& networkId);
    void recordVerification(const std::string& peer, const std::string& networkId, int64_t now);
    bool verifiedSince(const std::string& peer, const std::string& networkId, int64_t since);

    std::optional<int32_t> playerOfCommunityUid(const std::string& uid);
    std::optional<std::string> communityUidOf(int32_t playerId);
    void bindCommunity(const std::string& uid, int32_t playerId);
    void logScore(int32_t playerId, const std::string& uid, const std::string& board, const std::string& score,
                  int64_t now);

    // False when this share was paid before.
    bool markShared(int32_t playerId, const std::string& kind, int64_t ref);

private:
    static std::string newInvitationCode();
    Database& _db;
};

}  // namespace gildmarch::server
