#pragma once
#include <ctime>
#include <string>

namespace engine {

// The wall clock of the whole game: seconds since the epoch. Every date the
// game stores or compares reads it here, so tests can fix the time and move it.
class Clock {
public:
    // The system's time(), or the fixed test time when one is set.
    static time_t now();

    // Freezes the clock at a time; it moves only by advance().
    static void setFixedTime(time_t seconds);
    // Moves a fixed clock (negative goes back). On the system clock it first
    // fixes the clock at the current time, then moves it.
    static void advance(long seconds);
    static void useSystemTime();
    static bool isFixed();

    // strftime of the time in the local time zone (thread-safe localtime);
    // "" when the format yields nothing or more than 255 bytes.
    static std::string formatLocal(time_t seconds, const char* format);
};

}  // namespace engine
