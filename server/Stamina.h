#pragma once

#include <cstdint>

namespace gildmarch::server {

// Stamina comes back one point per 600 s counted from the regeneration
// start; at the maximum the clock stands still.
class Stamina {
public:
    static constexpr int64_t kSecondsPerPoint = 600;

    struct State {
        int32_t sta;
        int64_t regenStart;
    };

    static State regenerate(State state, int32_t maxSta, int64_t now);
};

}  // namespace gildmarch::server
