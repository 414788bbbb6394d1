#pragma once
#include <functional>

#include "KTErrorC.h"
#include "KTUserC.h"

// The community account. Every callback comes once per call, on a later
// frame of the engine's main loop, never inside the call.
class KTAccountManagerC {
public:
    using LoginCallback = std::function<void(bool success, KTUserC* user, KTErrorC* error)>;
    using GameUserLoginCallback =
        std::function<void(bool success, const char* gameUserId, KTUserC* user, KTErrorC* error)>;

    static bool isLoggedIn();
    // The logged-in user, or null when logged out.
    static KTUserC* currentAccount();
    // Shows the community's login view; `closeable` is kept for the view.
    static void showLoginView(bool closeable, LoginCallback callback);
    static void loginWithGameUser(const char* gameUserId, GameUserLoginCallback callback);
    static void logout();
};
