#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Times each request a player makes; only requests that start inside the
// measured window count.
class Recorder {
public:
    Recorder(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end)
        : _start(start), _end(end) {}

    bool running() const { return std::chrono::steady_clock::now() < _end; }
    // Runs and times one request; answers what it answered. A failure is
    // counted under `why()`, asked after the request.
    bool time(const std::function<bool()>& request, const std::function<std::string()>& why = {});

    std::vector<double> millis;
    long failures = 0;
    std::map<std::string, long> failuresByKind;

private:
    std::chrono::steady_clock::time_point _start, _end;
};

// One simulated player on its own connection and thread.
class Player {
public:
    virtual ~Player() = default;
    // Before the clock starts (e.g. registering); false counts as a failure.
    virtual bool prepare() { return true; }
    // One round of requests, each through recorder.time().
    virtual void play(Recorder& recorder) = 0;
};

struct LoadResult {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long answers = 0;
    long failures = 0;
    std::map<std::string, long> failuresByKind;  // every kind that happened, with its count
};

// Runs `players` players at once for `seconds` after all have prepared.
LoadResult runLoad(int players, double seconds, const std::function<std::unique_ptr<Player>(int index)>& make);
