#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KTErrorC.h"
#include "KTLeaderboardPaginatorC.h"
#include "KTPlayStandIn.h"
#include "KTUserC.h"

// The stand-in's memory, shared by its classes: the accounts and boards
// (kept in the store's file when one is chosen, see KTPlayStore), and this
// device's login, which lives in the app's preference store as a real
// community SDK keeps its session on the phone. Main thread only.
struct KTPlayState {
    struct Score {
        std::string userId;
        long long score = 0;
        long long order = 0;  // report order: the earlier of equal scores ranks first
    };

    // Shared through the store.
    std::vector<KTPlayStandIn::Account> accounts;
    std::map<std::string, std::vector<Score>> boards;
    long long reports = 0;

    // This run's own.
    std::string nextLoginUser;
    std::optional<KTErrorC> nextLoginError;
    std::optional<KTErrorC> nextError;
    std::vector<std::string> calls;
    int pending = 0;
    bool panelShowing = false;
    std::string storePath;     // "" = memory only
    bool storeChosen = false;  // the host's setting was read (or a test chose)
    int storeDepth = 0;        // nested store accesses under way
    KTUserC currentUser;       // what current() answered last

    static KTPlayState& get();
    const KTPlayStandIn::Account* account(const std::string& userId) const;
    static KTUserC userOf(const KTPlayStandIn::Account& account);
    // The store's file from the host's "community.store" setting, read once.
    void chooseStore();
    // This device's logged-in user, or null (logged out, or the account is gone).
    KTUserC* current();
    // The account this device signed up or last logged in with (kept by a
    // logout), or null; the caller holds the store's access.
    const KTPlayStandIn::Account* deviceAccount();
    void logIn(const std::string& userId);
    void logOut();
    // A new account with the next free user id, the nickname of the host's
    // "community.nickname" setting (else "玩家" and the id), no friends;
    // the caller holds the store's access and commits.
    const KTPlayStandIn::Account& createAccount();
    // Takes the forced error, if any.
    std::optional<KTErrorC> takeError();
    // Runs the callback on a later frame, never inside the caller.
    void later(std::function<void()> callback);
};
