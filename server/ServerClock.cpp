/*
 * Answers the fixed time if one is set, otherwise the system clock in whole seconds.
 */
#include "ServerClock.h"

#include <chrono>

namespace gildmarch::server {

int64_t ServerClock::now() const {
    // A single load serves both the test and the return, so a concurrent release cannot turn the
    // answer into 0.
    int64_t fixed = _fixed.load();
    if (fixed != 0) return fixed;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace gildmarch::server
