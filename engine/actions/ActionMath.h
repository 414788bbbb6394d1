#pragma once
#include <algorithm>
#include <cstdint>

namespace engine::action_math {

inline float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Opacity and colour channels: eased progress may overshoot 0..1, so values
// are clamped before narrowing instead of wrapping around (0 → 255).
inline uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

}  // namespace engine::action_math
