#pragma once
#include <string>

#include "jni/HostRuntime.h"

namespace engine {

// Where the host's input enters the engine: touches in frame pixels (y
// downwards), the back key and typed text, handed to the input module's entry.
void deliverTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys);
void deliverKeyBack();
void deliverText(const std::string& text);
void deliverDeleteBackward();

}  // namespace engine
