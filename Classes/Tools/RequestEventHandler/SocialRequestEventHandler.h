#pragma once
#include <string>

class FriendData;
class RewardItemObject;

// Hears the answers of the friend, mail, invitation and social-network
// requests. After the search, friend-request, accept, remove and mail-reward
// calls the server client clears the slot; the others leave it set.
class SocialRequestEventHandler {
public:
    // Player found, and the found player or null.
    virtual void handleSearchIdCompleted(bool, FriendData*) {}
    virtual void handleSendFriendRequestCompleted(bool, FriendData*) {}
    virtual void handleAcceptFriendRequestCompleted(bool, FriendData*) {}
    virtual void handleAcceptMultiFriendRequestCompleted(bool) {}
    virtual void handleRemoveFriendCompleted(bool, FriendData*) {}
    // The collected reward bundle, or null.
    virtual void handleGetMsgRewardCompleted(bool, RewardItemObject*) {}
    virtual void handleLoginFacebookCompleted(bool) {}
    // Bind success and the social-network id the answer names.
    virtual void handleBindFacebookCompleted(bool, std::string) {}
    virtual void handleImportFacebookFriendCompleted(bool) {}
    virtual void handleFBShareCompleted(bool) {}
    // Maximum invite count, own invitation code, invited count, inviter's code.
    virtual void handleGetInviteInfoCompleted(int, std::string, int, std::string) {}
    // The response code, then the four values above (-1, "", -1, "" unless the code is 1).
    virtual void handleAcceptInvitationCompleted(int, int, std::string, int, std::string) {}
    // The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~SocialRequestEventHandler();
};
