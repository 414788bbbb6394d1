#pragma once
// What every fuzz target shares: the input as text, and a quiet log whose
// lines are dropped after each input (parsers log what they refuse).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Drops the lines and the auto-released objects of one input when it goes out of scope.
class OneInput {
public:
    OneInput() { quietLog(); }
    ~OneInput()
    {
        quietLog().clear();
        engine::AutoreleasePool::getInstance()->clear();
    }

private:
    static engine::LogCapture& quietLog()
    {
        static engine::LogCapture* capture = new engine::LogCapture(true);  // kept for the whole run
        return *capture;
    }
};

// Aborts (a finding for the fuzzer) when a property the target checks does not hold.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        __builtin_trap();
    }
}

}  // namespace fuzz
