#pragma once

namespace engine {

// The house assert: formats "<source> function:<function> line:<line>", shows
// it in a message box titled "Assert error" and returns, so the caller goes on
// with its fallback.
void assertFailed(const char* source, const char* function, int line);

}  // namespace engine

// Engine-side check: on a false condition, reports this file, function and
// line through assertFailed and carries on.
#define ENGINE_ASSERT(condition)                                        \
    do {                                                                \
        if (!(condition)) engine::assertFailed(__FILE__, __func__, __LINE__); \
    } while (0)
