#pragma once
#include <string>

// A community user; leaderboard entries also carry the score and the game's
// own user id.
struct KTUserC {
    std::string userId;
    std::string nickname;
    std::string score;
    std::string gameUserId;
};
