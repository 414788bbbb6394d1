#pragma once
// What every target shares, the server's included: the checks of its
// invariant and the clock of each input.
//
// The clock times each input against a bound of its own, in the target itself: the
// regression run sets FUZZ_INPUT_BOUND_MS, and an input that runs past it
// fails every time. libFuzzer's -timeout is no such check: it samples once a
// second and its re-runs of an input restart the clock (a picture that took
// ten seconds passed seven runs in eight). A watchdog thread also stops an
// input that never returns.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fuzz {

// Aborts (a finding for the fuzzer) when a property the target checks does not hold.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        __builtin_trap();
    }
}

// One input's time, from construction to destruction.
class InputClock {
public:
    InputClock() { shared().startInput(); }
    ~InputClock() { shared().endInput(); }

private:
    struct Shared {
        long boundMs = 0;  // 0: no bound (plain fuzzing; libFuzzer's time-out applies)
        std::atomic<long> startedMs{-1};

        Shared()
        {
            if (const char* bound = std::getenv("FUZZ_INPUT_BOUND_MS")) boundMs = std::atol(bound);
            if (boundMs > 0) std::thread([this] { watch(); }).detach();
        }
        static long nowMs()
        {
            using namespace std::chrono;
            return long(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        }
        void startInput() { startedMs = nowMs(); }
        void endInput()
        {
            const long took = nowMs() - startedMs.exchange(-1);
            if (boundMs > 0 && took > boundMs) fail(took);
        }
        void watch()
        {
            while (true) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const long started = startedMs;
                if (started >= 0 && nowMs() - started > boundMs) fail(nowMs() - started);
            }
        }
        [[noreturn]] void fail(long took) const
        {
            std::fprintf(stderr, "fuzz check failed: one input took %ld ms, past its bound of %ld ms\n", took, boundMs);
            std::abort();
        }
    };

    static Shared& shared()
    {
        static Shared* state = new Shared();  // kept for the whole run, the watchdog reads it
        return *state;
    }
};

}  // namespace fuzz
