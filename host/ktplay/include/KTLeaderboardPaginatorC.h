#pragma once
#include <vector>

#include "KTUserC.h"

// One page of a leaderboard: its entries in rank order.
struct KTLeaderboardPaginatorC {
    int itemCount = 0;
    std::vector<KTUserC> users;
};
