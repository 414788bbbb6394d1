#pragma once

// The community service's account state. The desktop build carries no
// community SDK, so this keeps the one fact the game reads: whether a
// community account is logged in (none at start).
class KTAccountManagerC {
public:
    static bool isLoggedIn();
    static void logout();
    // Where the desktop stands in for the SDK's login view: the account is
    // now logged in (true) or out (false).
    static void setLoggedIn(bool loggedIn);
};
