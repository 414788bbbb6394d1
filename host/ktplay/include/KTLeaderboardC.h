#pragma once
#include <functional>

#include "KTErrorC.h"
#include "KTLeaderboardPaginatorC.h"

// Leaderboards: higher scores rank first, ties by the earlier report. A page
// starts at `start` (0 is the top); start -1 asks for `count` entries around
// the player. Callbacks come once per call, on a later frame.
class KTLeaderboardC {
public:
    using PageCallback =
        std::function<void(bool success, const char* lbid, KTLeaderboardPaginatorC* page, KTErrorC* error)>;
    using ReportCallback = std::function<void(bool success, const char* lbid, long long score, KTErrorC* error)>;

    static void globalLeaderboard(const char* lbid, int start, int count, PageCallback callback);
    // The player and the player's friends; error 100002 when none of the
    // friends is on the board.
    static void friendsLeaderboard(const char* lbid, int start, int count, PageCallback callback);
    static void reportScore(long long score, const char* lbid, ReportCallback callback);
};
