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

// The stand-in's memory, shared by its classes. Main thread only.
struct KTPlayState {
    struct Score {
        std::string userId;
        long long score = 0;
        long long order = 0;  // report order: the earlier of equal scores ranks first
    };

    std::vector<KTPlayStandIn::Account> accounts;
    std::optional<KTUserC> current;
    std::string nextLoginUser;
    std::optional<KTErrorC> nextLoginError;
    std::optional<KTErrorC> nextError;
    std::map<std::string, std::vector<Score>> boards;
    std::vector<std::string> calls;
    int pending = 0;
    long long reports = 0;
    bool panelShowing = false;

    static KTPlayState& get();
    const KTPlayStandIn::Account* account(const std::string& userId) const;
    static KTUserC userOf(const KTPlayStandIn::Account& account);
    // Takes the forced error, if any.
    std::optional<KTErrorC> takeError();
    // Runs the callback on a later frame, never inside the caller.
    void later(std::function<void()> callback);
};
