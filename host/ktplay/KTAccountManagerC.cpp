/*
 * Answers the login calls from the shared state. A login settles which account it means during the
 * call, while the store is open, but writes the session only in the posted callback, so
 * isLoggedIn() does not change before that callback runs.
 */
#include "KTAccountManagerC.h"

#include "KTPlayState.h"
#include "KTPlayStore.h"

bool KTAccountManagerC::isLoggedIn() { return KTPlayState::get().current() != nullptr; }

KTUserC* KTAccountManagerC::currentAccount() { return KTPlayState::get().current(); }

void KTAccountManagerC::showLoginView(bool closeable, LoginCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    state.calls.push_back(closeable ? "showLoginView closeable" : "showLoginView");
    // The scripted outcome is taken and cleared here, so it serves one login only. An error wins
    // over a scripted user and leaves the store unopened.
    std::optional<KTErrorC> error = state.nextLoginError;
    const std::string scripted = state.nextLoginUser;
    state.nextLoginError.reset();
    state.nextLoginUser.clear();
    std::string userId;
    if (!error) {
        state.chooseStore();
        KTPlayStore::Access store(state);
        if (!scripted.empty()) {
            if (state.account(scripted)) userId = scripted;
        } else if (const KTPlayStandIn::Account* mine = state.deviceAccount()) {
            userId = mine->userId;
        } else {
            // The device's first login signs its player up.
            userId = state.createAccount().userId;
            // A sign-up that cannot be stored is taken back out of memory, and the empty id turns
            // into the error below.
            if (!store.commit()) {
                state.accounts.pop_back();
                userId.clear();
            }
        }
        if (userId.empty()) error = KTErrorC{KTErrorC::kNoSuchAccount, "This account does not exist"};
    }
    state.later([callback, error, userId] {
        KTPlayState& now = KTPlayState::get();
        if (!error) now.logIn(userId);
        // The account is looked up again because the store may have changed since the call; if it
        // is gone, the login fails although no error was set.
        KTUserC* user = error ? nullptr : now.current();
        if (!user) {
            KTErrorC shown = error ? *error : KTErrorC{KTErrorC::kNoSuchAccount, "This account does not exist"};
            if (callback) callback(false, nullptr, &shown);
            return;
        }
        if (callback) callback(true, user, nullptr);
    });
}

void KTAccountManagerC::loginWithGameUser(const char* gameUserId, GameUserLoginCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    const std::string id = gameUserId ? gameUserId : "";
    state.calls.push_back("loginWithGameUser " + id);
    std::string userId;
    {
        state.chooseStore();
        KTPlayStore::Access store(state);
        // An empty id must not match, since accounts signed up on the device have an empty
        // gameUserId. If several accounts share an id, the last one wins.
        for (const auto& a : state.accounts)
            if (!id.empty() && a.gameUserId == id) userId = a.userId;
    }
    // The id is captured as a string, so the pointer given to the callback stays valid while the
    // callback runs.
    state.later([callback, id, userId] {
        KTPlayState& now = KTPlayState::get();
        if (!userId.empty()) now.logIn(userId);
        KTUserC* user = userId.empty() ? nullptr : now.current();
        if (!user) {
            KTErrorC error{KTErrorC::kNoSuchAccount, "This account does not exist"};
            if (callback) callback(false, id.c_str(), nullptr, &error);
            return;
        }
        if (callback) callback(true, id.c_str(), user, nullptr);
    });
}

void KTAccountManagerC::logout()
{
    KTPlayState::get().calls.push_back("logout");
    KTPlayState::get().logOut();
}
