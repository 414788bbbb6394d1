#pragma once
#include <string>

// A community error: a code and its description. The game knows 100002 (no
// friends on the board) and 150201 (the account does not exist).
struct KTErrorC {
    int code = 0;
    std::string description;

    static constexpr int kNoFriendsOnBoard = 100002;
    static constexpr int kNoSuchAccount = 150201;
    // The desktop stand-in's own: its store could not be written.
    static constexpr int kStoreUnavailable = 500001;
};
