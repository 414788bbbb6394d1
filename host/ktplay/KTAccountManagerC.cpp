#include "KTAccountManagerC.h"

#include "KTPlayState.h"

bool KTAccountManagerC::isLoggedIn() { return KTPlayState::get().current.has_value(); }

KTUserC* KTAccountManagerC::currentAccount()
{
    auto& current = KTPlayState::get().current;
    return current ? &*current : nullptr;
}

void KTAccountManagerC::showLoginView(bool closeable, LoginCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    state.calls.push_back(closeable ? "showLoginView closeable" : "showLoginView");
    std::optional<KTErrorC> error = state.nextLoginError;
    state.nextLoginError.reset();
    const KTPlayStandIn::Account* account =
        state.nextLoginUser.empty() ? (state.accounts.empty() ? nullptr : &state.accounts.front())
                                    : state.account(state.nextLoginUser);
    if (!error && !account) error = KTErrorC{KTErrorC::kNoSuchAccount, "This account does not exist"};
    const KTUserC user = account ? KTPlayState::userOf(*account) : KTUserC();
    state.later([callback, error, user] {
        if (error) {
            KTErrorC shown = *error;
            if (callback) callback(false, nullptr, &shown);
            return;
        }
        KTPlayState::get().current = user;
        if (callback) callback(true, &*KTPlayState::get().current, nullptr);
    });
}

void KTAccountManagerC::loginWithGameUser(const char* gameUserId, GameUserLoginCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    const std::string id = gameUserId ? gameUserId : "";
    state.calls.push_back("loginWithGameUser " + id);
    const KTPlayStandIn::Account* found = nullptr;
    for (const auto& a : state.accounts)
        if (a.gameUserId == id) found = &a;
    const std::optional<KTUserC> user =
        found ? std::optional<KTUserC>(KTPlayState::userOf(*found)) : std::nullopt;
    state.later([callback, id, user] {
        if (!user) {
            KTErrorC error{KTErrorC::kNoSuchAccount, "This account does not exist"};
            if (callback) callback(false, id.c_str(), nullptr, &error);
            return;
        }
        KTPlayState::get().current = *user;
        if (callback) callback(true, id.c_str(), &*KTPlayState::get().current, nullptr);
    });
}

void KTAccountManagerC::logout()
{
    KTPlayState::get().calls.push_back("logout");
    KTPlayState::get().current.reset();
}
