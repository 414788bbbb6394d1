#pragma once
#include <functional>

namespace engine {

// Hands work from another thread to the engine's main thread, where the
// frame loop runs it after the custom selectors.
std::function<void(std::function<void()>)> defaultMainThreadPoster();

}  // namespace engine
