#include "KTPlayState.h"

#include "scene/Director.h"
#include "scene/Scheduler.h"

KTPlayState& KTPlayState::get()
{
    static KTPlayState state;
    return state;
}

const KTPlayStandIn::Account* KTPlayState::account(const std::string& userId) const
{
    for (const auto& a : accounts)
        if (a.userId == userId) return &a;
    return nullptr;
}

KTUserC KTPlayState::userOf(const KTPlayStandIn::Account& account)
{
    KTUserC user;
    user.userId = account.userId;
    user.nickname = account.nickname;
    user.gameUserId = account.gameUserId;
    return user;
}

std::optional<KTErrorC> KTPlayState::takeError()
{
    std::optional<KTErrorC> error = nextError;
    nextError.reset();
    return error;
}

void KTPlayState::later(std::function<void()> callback)
{
    ++pending;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([callback = std::move(callback)] {
        --KTPlayState::get().pending;
        callback();
    });
}

// ---- the stand-in's hooks -------------------------------------------------------------------

void KTPlayStandIn::addAccount(const Account& account)
{
    auto& accounts = KTPlayState::get().accounts;
    for (auto& a : accounts) {
        if (a.userId == account.userId) {
            a = account;
            return;
        }
    }
    accounts.push_back(account);
}

void KTPlayStandIn::scriptNextLogin(const std::string& userId)
{
    KTPlayState::get().nextLoginUser = userId;
    KTPlayState::get().nextLoginError.reset();
}

void KTPlayStandIn::scriptNextLoginFailure(int code, const std::string& description)
{
    KTPlayState::get().nextLoginError = KTErrorC{code, description};
}

void KTPlayStandIn::forceNextError(int code, const std::string& description)
{
    KTPlayState::get().nextError = KTErrorC{code, description};
}

void KTPlayStandIn::logInAs(const std::string& userId)
{
    KTPlayState& state = KTPlayState::get();
    if (const Account* a = state.account(userId)) state.current = KTPlayState::userOf(*a);
}

const std::vector<std::string>& KTPlayStandIn::calls() { return KTPlayState::get().calls; }

int KTPlayStandIn::pendingCallbacks() { return KTPlayState::get().pending; }

void KTPlayStandIn::reset()
{
    // Callbacks already posted still run; they find the fresh state.
    const int pending = KTPlayState::get().pending;
    KTPlayState::get() = KTPlayState();
    KTPlayState::get().pending = pending;
}
