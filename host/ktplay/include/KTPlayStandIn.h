#pragma once
#include <string>
#include <vector>

#include "KTErrorC.h"

// The desktop's community service: accounts, their friends and every
// board's best score per user, kept in memory, with hooks for tests and the
// desktop host (the next login's result, a forced error, the calls made).
class KTPlayStandIn {
public:
    struct Account {
        std::string userId;
        std::string nickname;
        std::string gameUserId;
        std::vector<std::string> friends;  // user ids
    };

    // Adds or replaces an account (by user id).
    static void addAccount(const Account& account);
    // The next login view logs in as this user (the first account when
    // empty), or fails with the error when `fail` is set.
    static void scriptNextLogin(const std::string& userId);
    static void scriptNextLoginFailure(int code, const std::string& description);
    // The next leaderboard or report call fails with this error.
    static void forceNextError(int code, const std::string& description);
    // Logs the account in at once (the desktop host's settings, tests).
    static void logInAs(const std::string& userId);
    // Every call made, in order: "showLoginView", "reportScore lbid_lv 25" ...
    static const std::vector<std::string>& calls();
    // Callbacks posted and not delivered yet.
    static int pendingCallbacks();
    // Back to no accounts, no scores, logged out, nothing recorded.
    static void reset();
};
