#pragma once
// Times round trips one after the other and prints their p50 and p99.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Times `roundTrip` (after `prepare`, untimed) `count` times; a false answer counts as a failure.
inline void measureRoundTrips(const char* name, int count, const std::function<void()>& prepare,
                              const std::function<bool()>& roundTrip)
{
    std::vector<double> millis;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        if (prepare) prepare();
        auto start = std::chrono::steady_clock::now();
        if (!roundTrip()) ++failures;
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("%-34s p50 %6.2f ms  p99 %6.2f ms  failures %d\n", name, millis[millis.size() / 2],
                millis[std::min(millis.size() - 1, millis.size() * 99 / 100)], failures);
}
