/*
 * Runs one thread per player, holds them at a barrier until all are prepared, then lets them play
 * until the time is up. Each thread writes to its own Recorder, so no lock is needed, and the
 * results are merged after the join.
 */
#include "LoadRun.h"

#include <algorithm>
#include <barrier>
#include <thread>

using Clock = std::chrono::steady_clock;

bool Recorder::time(const std::function<bool()>& request, const std::function<std::string()>& why) {
    auto begin = Clock::now();
    bool ok = request();
    // The begin decides: a request started in time counts in full even if it ends late. Failed
    // ones are timed too.
    if (begin >= _start && begin < _end) {
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (!ok) {
            ++failures;
            ++failuresByKind[why ? why() : "failed"];
        }
    }
    return ok;
}

LoadResult runLoad(int players, double seconds, const std::function<std::unique_ptr<Player>(int index)>& make) {
    std::vector<std::unique_ptr<Player>> crowd;
    for (int i = 0; i < players; ++i) crowd.push_back(make(i));
    std::vector<Recorder> recorders;
    std::vector<long> unprepared(static_cast<size_t>(players), 0);
    Clock::time_point start, end;
    // The clock starts once every player is ready, so set-up is not measured.
    std::barrier ready(players, [&]() noexcept {
        start = Clock::now();
        end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        // Runs on one thread before the others are released, so recorders[i] may only be used
        // after the wait.
        for (int i = 0; i < players; ++i) recorders.emplace_back(start, end);
    });
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i) {
        threads.emplace_back([&, i] {
            if (!crowd[i]->prepare()) unprepared[i] = 1;
            // Reached even after a failed prepare(), or the others would wait forever.
            ready.arrive_and_wait();
            Recorder& recorder = recorders[i];
            while (recorder.running()) crowd[i]->play(recorder);
        });
    }
    for (auto& t : threads) t.join();
    std::vector<double> all;
    LoadResult result;
    long failedRequests = 0;
    for (int i = 0; i < players; ++i) {
        all.insert(all.end(), recorders[i].millis.begin(), recorders[i].millis.end());
        failedRequests += recorders[i].failures;
        // A failed set-up is a failure but no request: 100 timings with 3 failed requests and 1
        // failed set-up give 97 answers and 4 failures.
        result.failures += recorders[i].failures + unprepared[i];
        for (const auto& [kind, count] : recorders[i].failuresByKind) result.failuresByKind[kind] += count;
        if (unprepared[i]) ++result.failuresByKind["set-up"];
    }
    std::sort(all.begin(), all.end());
    result.answers = static_cast<long>(all.size()) - failedRequests;
    result.perSecond = static_cast<double>(result.answers) / seconds;
    if (!all.empty()) {
        result.p50 = all[all.size() / 2];
        // With 200 timings p50 is index 100 and p99 index 198.
        result.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return result;
}
