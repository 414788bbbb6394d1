#pragma once
#include <string>
#include <vector>

#include "KTErrorC.h"

// The desktop's community service: accounts, their friends and every
// board's best score per user, kept in a store that lives across runs when
// the host names one (the "community.store" setting; in memory otherwise),
// with hooks for tests and the desktop host (the next login's result, a
// forced error, the calls made). A device's login is remembered in the
// app's preference store; the first login of a device with none creates
// its account, as a real community service signs a new player up.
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
    // The next login view logs in as this user (empty: as the device's own
    // account, created when it has none), or fails with the error.
    static void scriptNextLogin(const std::string& userId);
    static void scriptNextLoginFailure(int code, const std::string& description);
    // The next leaderboard or report call fails with this error.
    static void forceNextError(int code, const std::string& description);
    // Logs the account in at once (the desktop host's settings, tests).
    static void logInAs(const std::string& userId);
    // Keeps the accounts and boards in this file from now on ("" = memory only).
    static void useStore(const std::string& path);
    // Every call made, in order: "showLoginView", "reportScore lbid_lv 25" ...
    static const std::vector<std::string>& calls();
    // Callbacks posted and not delivered yet.
    static int pendingCallbacks();
    // Back to no accounts, no scores, logged out, nothing recorded, in memory only.
    static void reset();
};
