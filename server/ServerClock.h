#pragma once

#include <atomic>
#include <cstdint>

namespace gildmarch::server {

// The server's one reading of wall-clock time (seconds since the epoch), so
// tests can fix and advance it: stamina regeneration and the repeat window
// depend on it.
class ServerClock {
public:
    int64_t now() const;
    void fix(int64_t seconds) { _fixed.store(seconds); }
    void advance(int64_t seconds) { _fixed.fetch_add(seconds); }
    void release() { _fixed.store(0); }

private:
    std::atomic<int64_t> _fixed{0};  // 0: the system clock
};

}  // namespace gildmarch::server
