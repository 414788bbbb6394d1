#pragma once
// What every engine and game target shares: the input as text, its clock,
// and a quiet log whose lines are dropped after each input (parsers log what
// they refuse).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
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
    InputClock _clock;

    static engine::LogCapture& quietLog()
    {
        static engine::LogCapture* capture = new engine::LogCapture(true);  // kept for the whole run
        return *capture;
    }
};

}  // namespace fuzz
