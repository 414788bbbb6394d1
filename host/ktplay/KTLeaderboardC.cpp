/*
 * Ranks the boards in the shared state and answers with pages of them. Both leaderboard calls go
 * through answerPage, which records the call, takes a forced error, opens the store, ranks the
 * scores and cuts a page. Reporting a score follows the same order but ends with a commit. Answers
 * are worked out during the call and only handed over later, so they show the board as it was when
 * asked.
 */
#include "KTLeaderboardC.h"

#include <algorithm>
#include <set>

#include "KTPlayState.h"
#include "KTPlayStore.h"

namespace {

using Score = KTPlayState::Score;

// Copies the board's scores, kept to the users in `only` unless that is null, and sorts the copy.
// Looking up an unknown board adds an empty one, so it ranks as no scores.
std::vector<Score> ranked(const std::string& lbid, const std::set<std::string>* only)
{
    std::vector<Score> scores;
    for (const Score& s : KTPlayState::get().boards[lbid])
        if (!only || only->count(s.userId)) scores.push_back(s);
    // Higher scores come first and ties go to the lower order: 500 reported third stands above 500
    // reported seventh.
    std::sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    return scores;
}

// start -1: `count` entries around the player, clamped to the board.
KTLeaderboardPaginatorC pageOf(const std::vector<Score>& scores, int start, int count, const std::string& me)
{
    const int size = static_cast<int>(scores.size());
    int first = std::max(start, 0);
    // Any negative start centres the page. With 10 scores, count 5 and the player at index 8, 8 -
    // 2 = 6 is clamped to 5, giving entries 5 to 9. A player who is not on the board counts as
    // index 0, so the page starts at the top.
    if (start < 0) {
        int mine = 0;
        for (int i = 0; i < size; ++i)
            if (scores[i].userId == me) mine = i;
        first = std::clamp(mine - count / 2, 0, std::max(size - count, 0));
    }
    KTLeaderboardPaginatorC page;
    KTPlayState& state = KTPlayState::get();
    // A start past the end or a count of zero or less gives an empty page.
    for (int i = first; i < size && i < first + std::max(count, 0); ++i) {
        KTUserC user;
        // A score whose account is gone is still listed, with just its user id and score filled
        // in.
        if (const KTPlayStandIn::Account* a = state.account(scores[i].userId)) user = KTPlayState::userOf(*a);
        user.userId = scores[i].userId;
        user.score = std::to_string(scores[i].score);
        page.users.push_back(user);
    }
    page.itemCount = static_cast<int>(page.users.size());
    return page;
}

void answerPage(const std::string& call, const char* lbid, int start, int count, bool friendsOnly,
                KTLeaderboardC::PageCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    const std::string board = lbid ? lbid : "";
    state.calls.push_back(call + " " + board + " " + std::to_string(start) + " " + std::to_string(count));
    std::optional<KTErrorC> error = state.takeError();
    state.chooseStore();
    KTPlayStore::Access store(state);
    // Asked while the access is open, so this nested lookup shares its lock and its loaded
    // accounts.
    const KTUserC* current = state.current();
    const std::string me = current ? current->userId : "";
    if (!error && me.empty()) error = KTErrorC{KTErrorC::kNoSuchAccount, "This account does not exist"};
    KTLeaderboardPaginatorC page;
    if (!error) {
        std::set<std::string> circle;
        if (friendsOnly) {
            if (const KTPlayStandIn::Account* a = state.account(me))
                circle.insert(a->friends.begin(), a->friends.end());
            bool anyFriend = false;
            // The player's own score does not count here, so having friends is not enough: one of
            // them must have a score on this board.
            for (const Score& s : ranked(board, &circle)) anyFriend = anyFriend || s.userId != me;
            if (!anyFriend) error = KTErrorC{KTErrorC::kNoFriendsOnBoard, "Sorry, no fd."};
            // Added only after the check, so that the player appears in the page among the
            // friends.
            circle.insert(me);
        }
        if (!error) page = pageOf(ranked(board, friendsOnly ? &circle : nullptr), start, count, me);
    }
    // The lambda is mutable because the callback gets non-const pointers to the captured error and
    // page, which last only as long as the callback.
    state.later([callback, board, error, page]() mutable {
        if (!callback) return;
        if (error)
            callback(false, board.c_str(), nullptr, &*error);
        else
            callback(true, board.c_str(), &page, nullptr);
    });
}

}  // namespace

void KTLeaderboardC::globalLeaderboard(const char* lbid, int start, int count, PageCallback callback)
{
    answerPage("globalLeaderboard", lbid, start, count, false, std::move(callback));
}

void KTLeaderboardC::friendsLeaderboard(const char* lbid, int start, int count, PageCallback callback)
{
    answerPage("friendsLeaderboard", lbid, start, count, true, std::move(callback));
}

void KTLeaderboardC::reportScore(long long score, const char* lbid, ReportCallback callback)
{
    KTPlayState& state = KTPlayState::get();
    const std::string board = lbid ? lbid : "";
    state.calls.push_back("reportScore " + board + " " + std::to_string(score));
    std::optional<KTErrorC> error = state.takeError();
    state.chooseStore();
    KTPlayStore::Access store(state);
    const KTUserC* current = state.current();
    if (!error && !current) error = KTErrorC{KTErrorC::kNoSuchAccount, "This account does not exist"};
    if (!error) {
        // The best score per user stands.
        auto& scores = state.boards[board];
        const std::string me = current->userId;
        // A user has at most one entry per board. With 500 stored, reporting 500 or 400 changes
        // nothing and keeps the earlier order, while 600 replaces the entry and takes a new order,
        // ranking behind those who had 600 before.
        auto mine = std::find_if(scores.begin(), scores.end(), [&](const Score& s) { return s.userId == me; });
        if (mine == scores.end())
            scores.push_back({me, score, ++state.reports});
        else if (score > mine->score)
            *mine = {me, score, ++state.reports};
        if (!store.commit()) error = KTErrorC{KTErrorC::kStoreUnavailable, "The score could not be kept"};
    }
    state.later([callback, board, score, error]() mutable {
        if (callback) callback(!error, board.c_str(), score, error ? &*error : nullptr);
    });
}
