/*
 * Keeps the single state object behind the community classes, along with the hooks that script it.
 * A login is two preferences: the session id, which current() matches against the accounts, and
 * the device id, which logging out leaves alone. The store has to be chosen before an access is
 * opened, because an access opened on an empty path loads nothing. Answers go out through later(),
 * which counts them until they run.
 */
#include "KTPlayState.h"

#include <algorithm>
#include <cstdlib>

#include "KTPlayStore.h"
#include "jni/JniBridge.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace {

// The device's community login, in the app's preference store, and the
// account the device signed up or last logged in with, which a logout keeps.
const char* const kSessionKey = "ktplay_session_user";
const char* const kDeviceKey = "ktplay_device_user";
constexpr long long kFirstUserId = 100001;

// Gives an empty string when there is no Java VM; callers take that as unset and fall back to
// memory only or a made-up nickname.
std::string hostSetting(const char* key)
{
    std::string value;
    if (!engine::JniBridge::getJavaVM()) return value;
    engine::JniBridge::callStaticStringMethod(value, "com/tarnwick/gildmarchapp/Ravelhold", "getHostSetting",
                                              "(Ljava/lang/String;)Ljava/lang/String;", key);
    return value;
}

}  // namespace

KTPlayState& KTPlayState::get()
{
    static KTPlayState state;
    return state;
}

// The pointer leads into the accounts vector, so adding an account or reloading the store can
// invalidate it.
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

void KTPlayState::chooseStore()
{
    if (storeChosen) return;
    storeChosen = true;
    storePath = hostSetting("community.store");
}

// A session whose account is missing from the store answers null but stays in the preferences. The
// result points at currentUser, which the next successful call overwrites, so copy what must last.
KTUserC* KTPlayState::current()
{
    chooseStore();
    const std::string userId = engine::UserDefault::getInstance()->getStringForKey(kSessionKey);
    if (userId.empty()) return nullptr;
    KTPlayStore::Access store(*this);
    const KTPlayStandIn::Account* found = account(userId);
    if (!found) return nullptr;
    currentUser = userOf(*found);
    return &currentUser;
}

const KTPlayStandIn::Account* KTPlayState::deviceAccount()
{
    chooseStore();
    const std::string userId = engine::UserDefault::getInstance()->getStringForKey(kDeviceKey);
    return userId.empty() ? nullptr : account(userId);
}

// Does not check that the account exists; current() does that on each lookup.
void KTPlayState::logIn(const std::string& userId)
{
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setStringForKey(kSessionKey, userId);
    preferences->setStringForKey(kDeviceKey, userId);
    preferences->flush();
}

void KTPlayState::logOut()
{
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    if (!preferences->hasKey(kSessionKey)) return;
    preferences->deleteValueForKey(kSessionKey);
    preferences->flush();
}

// Takes one more than the highest numeric id, and at least 100001: with "100001", "100007" and
// "abc" the new id is "100008". Ids that are not wholly numeric are skipped. The returned
// reference holds only until the accounts change.
const KTPlayStandIn::Account& KTPlayState::createAccount()
{
    long long next = kFirstUserId;
    for (const auto& a : accounts) {
        char* end = nullptr;
        const long long id = std::strtoll(a.userId.c_str(), &end, 10);
        if (end && *end == '\0' && !a.userId.empty()) next = std::max(next, id + 1);
    }
    const std::string userId = std::to_string(next);
    std::string nickname = hostSetting("community.nickname");
    if (nickname.empty()) nickname = "玩家" + userId;
    accounts.push_back({userId, nickname, "", {}});
    return accounts.back();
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
        // Counted down before the callback runs, so a callback that asks for the pending count
        // does not find itself in it.
        --KTPlayState::get().pending;
        callback();
    });
}

// ---- the stand-in's hooks -------------------------------------------------------------------

void KTPlayStandIn::addAccount(const Account& account)
{
    KTPlayState& state = KTPlayState::get();
    state.chooseStore();
    KTPlayStore::Access store(state);
    bool replaced = false;
    for (auto& a : state.accounts) {
        // An account with the same user id is overwritten in place, which keeps user ids unique.
        if (a.userId == account.userId) {
            a = account;
            replaced = true;
        }
    }
    if (!replaced) state.accounts.push_back(account);
    store.commit();
}

void KTPlayStandIn::scriptNextLogin(const std::string& userId)
{
    KTPlayState::get().nextLoginUser = userId;
    // A failure scripted earlier would win over this user, so it is dropped.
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
    state.chooseStore();
    KTPlayStore::Access store(state);
    // An unknown user id leaves the present login as it is.
    if (state.account(userId)) state.logIn(userId);
}

void KTPlayStandIn::useStore(const std::string& path)
{
    KTPlayState& state = KTPlayState::get();
    // Marking the store as chosen keeps the host's setting from replacing this path. Nothing is
    // read here; the next outermost access loads the file.
    state.storeChosen = true;
    state.storePath = path;
}

const std::vector<std::string>& KTPlayStandIn::calls() { return KTPlayState::get().calls; }

int KTPlayStandIn::pendingCallbacks() { return KTPlayState::get().pending; }

void KTPlayStandIn::reset()
{
    // Callbacks already posted still run; they find the fresh state, in memory only.
    KTPlayState& state = KTPlayState::get();
    // Posted callbacks still count themselves down after the reset. With two waiting, starting
    // again from 0 would end at -2.
    const int pending = state.pending;
    state = KTPlayState();
    state.pending = pending;
    // With the path now empty, this keeps the next call from reading the host's setting and going
    // back to a file.
    state.storeChosen = true;
    // The login lives in the preferences, which replacing the state does not touch, so both of its
    // keys are removed separately.
    state.logOut();
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    if (preferences->hasKey(kDeviceKey)) {
        preferences->deleteValueForKey(kDeviceKey);
        preferences->flush();
    }
}
