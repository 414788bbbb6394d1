#include "Stamina.h"

#include <algorithm>

namespace gildmarch::server {

Stamina::State Stamina::regenerate(State state, int32_t maxSta, int64_t now) {
    if (state.sta >= maxSta) return {state.sta, now};
    if (now <= state.regenStart) return state;  // a clock set back earns nothing
    int64_t points = (now - state.regenStart) / kSecondsPerPoint;
    int64_t sta = std::min<int64_t>(maxSta, state.sta + points);
    if (sta >= maxSta) return {static_cast<int32_t>(sta), now};
    // Keep the part of the current point already earned.
    return {static_cast<int32_t>(sta), state.regenStart + points * kSecondsPerPoint};
}

}  // namespace gildmarch::server
